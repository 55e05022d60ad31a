#pragma once

#include "board/blockers/base_blocker_controller.h"
#include "foundation/util/subtractive_random.h"

namespace Kelvo::Lumora::Game {

// A frog blocks its tile. After every move the uncovered frogs jump to random free tiles, and they leave when hardly
// any is left.
class FrogBlockerController final : public BaseBlockerController {
 public:
  FrogBlockerController();

  void InitSeed(int seed) { _random = SubtractiveRandom(seed); }
  // While jumps are shown, further moves leave the frogs where they are.
  bool IsMoveInProgress() const;

  bool IsCompleted(const BaseBlockerModel& model) const override;
  void CompleteBlocker(CellModel& cell) override;
  void PreparesForReuse() override { _moveHistory.clear(); }
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;
  void HandleGlueMove(CellModel& /*tappedCell*/) override { _moveHistory.emplace_back(); }
  void HandleUndoMove() override;

 private:
  struct FrogBlockerMove {
    CellModel* source;
    CellModel* target;
  };

  std::vector<CellModel*> GetAvailableCells(std::span<const int> excluded) const;
  std::vector<CellModel*> GetFrogBlockedCells(std::span<const int> excluded) const;
  void ProcessMove(std::span<const int> leavingCells);
  Task<> Jump(CellModel& source, CellModel& target);
  void ShowJumps(std::vector<Task<>> jumps);

  SubtractiveRandom _random;
  // One entry for each move, so that it stays in step with the undo history.
  std::vector<std::vector<FrogBlockerMove>> _moveHistory;
  Task<> _jumps;
  int _jumpsGeneration = 0;
};

}  // namespace Kelvo::Lumora::Game
