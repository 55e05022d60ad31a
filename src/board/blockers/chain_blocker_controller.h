#pragma once

#include "board/blockers/base_blocker_controller.h"

namespace Kelvo::Lumora::Game {

// A chain breaks when the tile to its left or right leaves while it is uncovered.
class ChainBlockerController final : public BaseBlockerController {
 public:
  bool IsCompleted(const BaseBlockerModel& model) const override;
  void CompleteBlocker(CellModel& cell) override;
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;

  // Whether emptying these cells leaves a covered chain that nothing can break.
  bool CheckAnyNeighbourChainFailedOnMove(std::span<const CellModel* const> movedCells) const;

 private:
  bool IsChainBlocked(const CellModel* cell) const { return LiveBlocker<ChainBlockerModel>(cell) != nullptr; }
  const CellModel* Neighbor(const CellModel& cell, NeighborPositionType side, std::span<const int> excluded) const;
  // Whether the row of chains that goes on from `start` to one side ends without a tile.
  bool IsAnyAdjacentChainFailed(const CellModel& start, NeighborPositionType side, std::span<const int> excluded) const;
  bool CheckChainFailed(const CellModel& chained, std::span<const int> removedCells) const;
};

}  // namespace Kelvo::Lumora::Game
