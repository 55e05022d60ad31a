#pragma once

#include "board/blockers/base_blocker_controller.h"

namespace Kelvo::Lumora::Game {

// Two glued tiles are taken together, and only when neither is covered.
class GlueBlockerController final : public BaseBlockerController {
 public:
  static bool IsGlued(const CellModel& cell);

  bool IsCompleted(const BaseBlockerModel& model) const override;
  bool IsBlocking(const BaseBlockerModel& model) const override;
  void CompleteBlocker(CellModel& cell) override;
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;
};

}  // namespace Kelvo::Lumora::Game
