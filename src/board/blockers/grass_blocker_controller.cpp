/*
 * Cuts uncovered grass as cells next to it empty, and works out whether grass can still be
 * cleared. GetAvailableNeighbourCount and CheckGrassFailed call each other: the first counts
 * neighbours that can still cut, the second compares that count with the stages left. The Search
 * that they pass along keeps grass on the current path from counting as its own helper.
 */
#include "board/blockers/grass_blocker_controller.h"

#include "board/blockers/core_blockers_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

// Compared with the size of `excluded`, which also holds cells shut out from the start. Beyond it
// only plain neighbours are counted, which bounds the recursion but may report clearable grass as
// failed.
constexpr size_t MaxSearchDepth = 10;

int RemainingStages(const CellModel& cell) { return cell.Blocker<GrassBlockerModel>()->GetRemainingStateCount(); }

}  // namespace

bool GrassBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const GrassBlockerModel&>(model).GetRemainingStateCount() <= 0;
}

void GrassBlockerController::CompleteBlocker(CellModel& cell) {
  cell.Blocker<GrassBlockerModel>()->currentStage = GrassBlockerModel::MaxStage;
  if (cell.HasParent()) {
    _animations->FadeOutCompleteGrass(cell.id);
  } else {
    _animations->GrassUpdateStage(cell.id);
  }
}

void GrassBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  for (const NeighborModel& entry : cell.neighbors) {
    const CellModel& neighbor = _level->GetCellModel(entry.id);
    auto* grass = LiveBlocker<GrassBlockerModel>(&neighbor);
    if (!grass) continue;
    if (!neighbor.HasParent()) {
      ++grass->currentStage;
      _animations->GrassUpdateStage(neighbor.id);
    } else if (parameters.source == MoveSource::MagicWand) {
      HandleMagicWandFailCase(neighbor, parameters.removedGridCells);
    }
  }
}

// The player does not choose the wand's picks, so covered grass is cut until the tiles left around it suffice.
void GrassBlockerController::HandleMagicWandFailCase(const CellModel& cell, std::span<const int> removedCells) {
  Search search{.excluded{removedCells.begin(), removedCells.end()}};
  const int available = GetAvailableNeighbourCount(cell, search);
  if (available >= RemainingStages(cell)) return;
  // Leaves as many stages as there are usable neighbours. If MaxStage were 3 and one neighbour was
  // left, the stage becomes 2 and one cut remains; with none left the grass is completed.
  const int stage = GrassBlockerModel::MaxStage - available;
  cell.Blocker<GrassBlockerModel>()->currentStage = stage;
  _animations->GrassCompleteStage(stage, cell.id);
}

bool GrassBlockerController::CheckAnyNeighbourGrassFailedOnMove(std::span<const CellModel* const> movedCells) const {
  Search search;
  for (const CellModel* moved : movedCells) {
    for (const NeighborModel& entry : moved->neighbors) {
      const CellModel& neighbor = _level->GetCellModel(entry.id);
      if (!LiveBlocker<GrassBlockerModel>(&neighbor)) continue;
      // This move does not cut covered grass, and afterwards its cell is empty.
      if (neighbor.HasParent()) search.excluded.insert(moved->id);
      if (CheckGrassFailed(neighbor, search)) return true;
    }
  }
  return false;
}

int GrassBlockerController::GetAvailableNeighbourCount(const CellModel& cell, Search& search) const {
  const int required = RemainingStages(cell);
  int count = 0;
  for (const NeighborModel& entry : cell.neighbors) {
    const CellModel* neighbor = &_level->GetCellModel(entry.id);
    if (search.excluded.contains(entry.id) || LiveBlocker<GrassBlockerModel>(neighbor)) continue;
    // Plain tiles are counted first because they need no search, and often settle the answer. The
    // count stops at `required`, so it is not the full number of neighbours.
    if (_blockers->IsCellHasPlayableTile(neighbor) && ++count == required) return count;
  }
  if (search.excluded.size() > MaxSearchDepth) return count;

  // A tile under other grass counts too if that grass can be cleared without this one.
  for (const NeighborModel& entry : cell.neighbors) {
    const CellModel* neighbor = &_level->GetCellModel(entry.id);
    if (search.excluded.contains(entry.id) || !LiveBlocker<GrassBlockerModel>(neighbor)) continue;
    // Keeps the neighbour from relying on this cell in turn. Two one-stage grass cells with only
    // each other as neighbours both get 0 and fail, since neither can go first.
    search.excluded.insert(cell.id);
    if (!CheckGrassFailed(*neighbor, search)) ++count;
    // The cell is off the path again, so it does not stay shut out for searches that start
    // elsewhere.
    search.excluded.erase(cell.id);
    if (count == required) break;
  }
  return count;
}

bool GrassBlockerController::CheckGrassFailed(const CellModel& cell, Search& search) const {
  if (search.knownClearable.contains(cell.id)) return false;
  if (GetAvailableNeighbourCount(cell, search) < RemainingStages(cell)) return true;
  // Only successes are remembered. A failure may come just from the cells on the current path, and
  // the same grass could pass when reached another way.
  search.knownClearable.insert(cell.id);
  return false;
}

}  // namespace Kelvo::Lumora::Game
