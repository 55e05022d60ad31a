#pragma once

#include "board/blockers/base_blocker_controller.h"

namespace Kelvo::Lumora::Game {

// Uncovered ice cracks one stage for every tile that leaves the board, wherever it lay.
class IceBlockerController final : public BaseBlockerController {
 public:
  bool IsCompleted(const BaseBlockerModel& model) const override;
  void CompleteBlocker(CellModel& cell) override;
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;
};

}  // namespace Kelvo::Lumora::Game
