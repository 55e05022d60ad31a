#pragma once

#include "board/blockers/base_blocker_controller.h"

namespace Kelvo::Lumora::Game {

class GameInputListener;
class LevelFailController;

// An uncovered bomb counts down with every tap and fails the level at zero. Taking its tile defuses it.
class BombBlockerController final : public BaseBlockerController {
 public:
  bool IsCompleted(const BaseBlockerModel& model) const override;
  bool IsBlocking(const BaseBlockerModel& /*model*/) const override { return false; }
  void CompleteBlocker(CellModel& cell) override;
  void PreparesForReuse() override { _lastMoveActions.clear(); }
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;
  void HandleGlueMove(CellModel& tappedCell) override { CountDown(tappedCell); }
  void HandleUndoMove() override;
  void HandleFailUndo() override;

 private:
  void CountDown(CellModel& tappedCell);

  Inject<LevelFailController> _failController{this};
  Inject<GameInputListener> _inputListener{this};
  // For each move, the cells whose bombs counted.
  std::vector<std::vector<int>> _lastMoveActions;
};

}  // namespace Kelvo::Lumora::Game
