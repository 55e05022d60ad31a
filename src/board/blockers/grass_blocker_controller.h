#pragma once

#include <set>

#include "board/blockers/base_blocker_controller.h"

namespace Kelvo::Lumora::Game {

// Uncovered grass is cut one stage by each tile that leaves a cell next to it.
class GrassBlockerController final : public BaseBlockerController {
 public:
  bool IsCompleted(const BaseBlockerModel& model) const override;
  void CompleteBlocker(CellModel& cell) override;
  void HandleMove(CellModel& cell, const MoveParameters& parameters) override;

  // Whether emptying these cells leaves grass with fewer tiles around it than it has stages.
  bool CheckAnyNeighbourGrassFailedOnMove(std::span<const CellModel* const> movedCells) const;

 private:
  // The memory of one check.
  struct Search {
    // Cells that do not count as neighbours, and those on the path of the search.
    std::set<int> excluded{};
    std::set<int> knownClearable{};
  };

  void HandleMagicWandFailCase(const CellModel& cell, std::span<const int> removedCells);
  // How many neighbours can still cut the cell's grass, counted no further than it needs.
  int GetAvailableNeighbourCount(const CellModel& cell, Search& search) const;
  bool CheckGrassFailed(const CellModel& cell, Search& search) const;
};

}  // namespace Kelvo::Lumora::Game
