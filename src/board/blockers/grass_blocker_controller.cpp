#include "board/blockers/grass_blocker_controller.h"

#include "board/blockers/core_blockers_controller.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr size_t MaxSearchDepth = 10;

int RemainingStages(const CellModel& cell) { return cell.Blocker<GrassBlockerModel>()->GetRemainingStateCount(); }

}  // namespace

bool GrassBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const GrassBlockerModel&>(model).GetRemainingStateCount() <= 0;
}

void GrassBlockerController::CompleteBlocker(CellModel& cell) {
  cell.Blocker<GrassBlockerModel>()->CurrentStage = GrassBlockerModel::MaxStage;
  if (cell.HasParent()) {
    _animations->FadeOutCompleteGrass(cell.Id);
  } else {
    _animations->GrassUpdateStage(cell.Id);
  }
}

void GrassBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  for (const NeighborModel& entry : cell.Neighbors) {
    const CellModel& neighbor = _level->GetCellModel(entry.Id);
    auto* grass = LiveBlocker<GrassBlockerModel>(&neighbor);
    if (!grass) continue;
    if (!neighbor.HasParent()) {
      ++grass->CurrentStage;
      _animations->GrassUpdateStage(neighbor.Id);
    } else if (parameters.Source == MoveSource::MagicWand) {
      HandleMagicWandFailCase(neighbor, parameters.RemovedGridCells);
    }
  }
}

// The player does not choose the wand's picks, so covered grass is cut until the tiles left around it suffice.
void GrassBlockerController::HandleMagicWandFailCase(const CellModel& cell, std::span<const int> removedCells) {
  Search search{.Excluded{removedCells.begin(), removedCells.end()}};
  const int available = GetAvailableNeighbourCount(cell, search);
  if (available >= RemainingStages(cell)) return;
  const int stage = GrassBlockerModel::MaxStage - available;
  cell.Blocker<GrassBlockerModel>()->CurrentStage = stage;
  _animations->GrassCompleteStage(stage, cell.Id);
}

bool GrassBlockerController::CheckAnyNeighbourGrassFailedOnMove(std::span<const CellModel* const> movedCells) const {
  Search search;
  for (const CellModel* moved : movedCells) {
    for (const NeighborModel& entry : moved->Neighbors) {
      const CellModel& neighbor = _level->GetCellModel(entry.Id);
      if (!LiveBlocker<GrassBlockerModel>(&neighbor)) continue;
      // This move does not cut covered grass, and afterwards its cell is empty.
      if (neighbor.HasParent()) search.Excluded.insert(moved->Id);
      if (CheckGrassFailed(neighbor, search)) return true;
    }
  }
  return false;
}

int GrassBlockerController::GetAvailableNeighbourCount(const CellModel& cell, Search& search) const {
  const int required = RemainingStages(cell);
  int count = 0;
  for (const NeighborModel& entry : cell.Neighbors) {
    const CellModel* neighbor = &_level->GetCellModel(entry.Id);
    if (search.Excluded.contains(entry.Id) || LiveBlocker<GrassBlockerModel>(neighbor)) continue;
    if (_blockers->IsCellHasPlayableTile(neighbor) && ++count == required) return count;
  }
  if (search.Excluded.size() > MaxSearchDepth) return count;

  // A tile under other grass counts too if that grass can be cleared without this one.
  for (const NeighborModel& entry : cell.Neighbors) {
    const CellModel* neighbor = &_level->GetCellModel(entry.Id);
    if (search.Excluded.contains(entry.Id) || !LiveBlocker<GrassBlockerModel>(neighbor)) continue;
    search.Excluded.insert(cell.Id);
    if (!CheckGrassFailed(*neighbor, search)) ++count;
    search.Excluded.erase(cell.Id);
    if (count == required) break;
  }
  return count;
}

bool GrassBlockerController::CheckGrassFailed(const CellModel& cell, Search& search) const {
  if (search.KnownClearable.contains(cell.Id)) return false;
  if (GetAvailableNeighbourCount(cell, search) < RemainingStages(cell)) return true;
  search.KnownClearable.insert(cell.Id);
  return false;
}

}  // namespace Kelvo::Lumora::Game
