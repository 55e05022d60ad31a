#pragma once

#include "board/presentation/blockers/blocker_view.h"

namespace Kelvo::Lumora::Game {

// A block of ice that cracks through four pictures, however many hits it takes.
class IceBlockerView final : public BlockerView {
 public:
  static constexpr int MaxStage = 4;

  void SetData(const CellModel& cell) override;
  // Plays every stage that these hits have reached.
  void SetStage(int hits);
  void Select(int cellId) override { ShakeCell(cellId); }
  void ResetAnimations() override;

 private:
  void ShowStage(int stage);

  Children<Node> _stages{this, "Stages"};
  // One for reaching each of the stages from 1 on.
  Children<Node> _bursts{this, "Bursts"};
  int _amountToBreak = 1;
  int _currentStage = 0;
};

}  // namespace Kelvo::Lumora::Game
