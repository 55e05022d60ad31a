/*
 * Removes three tiles of one kind from the tray and the board. Without recorded picks,
 * PickRandomCells chooses them by the numbers from CountCells. Use then checks and records them,
 * waves the wand, lets the blockers react, flies the tiles off, and only at the end clears them
 * from the models and has the core check for the level's end. The picks point at live cells, so
 * after both waits the generation is compared before they are touched again.
 */
#include "board/boosters/magic_wand_booster_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/core/core_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/level_model.h"
#include "engine/runtime/random.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"

namespace Kelvo::Lumora::Game {

bool MagicWandBoosterController::CanUse() const {
  return std::ranges::any_of(CountCells(), [](const auto& kind) { return kind.second >= TripleSize; });
}

Task<> MagicWandBoosterController::Use(std::vector<SelectedCell> picks) {
  const auto holdsFirstKind = [&](const SelectedCell& pick) {
    return pick.cell->Tile() && pick.cell->Tile()->data == picks.front().cell->Tile()->data;
  };
  // The size is tested first, so front() is never called on an empty list. PickRandomCells returns
  // an empty one when no kind has three tiles, and that ends here too.
  if (picks.size() != TripleSize || !std::ranges::all_of(picks, holdsFirstKind)) {
    throw std::invalid_argument("The magic wand has no triple to remove");
  }
  KelvoLogger::Info("[MagicWandBoosterController][Use] selectedCells: {0}", JoinTexts(picks, ","));
  _recorder->AddAction(MagicWandAction{picks});
  _recorder->AddAction(BlastAction{});

  const int generation = _level->Generation();
  co_await _animations->MagicWandAnim();
  if (generation != _level->Generation()) co_return;

  std::vector<int> gridCellIds;
  std::vector<int> relatedTileMakers;
  for (const SelectedCell& pick : picks) {
    if (!pick.IsOnGrid()) continue;
    gridCellIds.push_back(pick.cell->id);
    // Gathered while the cell still holds its tile, and handed on by UpdateLogicLayer once the
    // cell has been emptied.
    std::ranges::copy(_tileMakers->GetRelatedTileMakers(*pick.cell), std::back_inserter(relatedTileMakers));
  }
  HandleBlockerMove(std::move(gridCellIds));
  OnMagicWandBlast.Raise();

  co_await _animations->MagicWandTileAnim(picks);
  if (generation != _level->Generation()) co_return;
  UpdateLogicLayer(picks, relatedTileMakers);
  _core->CheckLevelEnd();
}

// Tray and board are added up: two tiles of a kind in the tray and one on the board make 3, which
// is enough for CanUse.
MagicWandBoosterController::KindCounts MagicWandBoosterController::CountCells() const {
  KindCounts counts;
  for (const CellModel& cell : _logicModel->cellModels) {
    if (cell.Tile()) ++counts[cell.Tile()->data];
  }
  for (const CellModel* cell : _level->CellModels()) {
    if (cell->Tile()) ++counts[cell->Tile()->data];
  }
  return counts;
}

std::vector<SelectedCell> MagicWandBoosterController::PickRandomCells() const {
  const KindCounts counts = CountCells();
  std::vector<SelectedCell> picks;
  for (CellModel* cell : PickFromCollectableArea(counts))
    picks.push_back({SelectedCell::Location::CollectableArea, cell});

  // Nothing in the tray can be completed, so the triple starts on the board, with an uncovered
  // tile if one qualifies and a covered one otherwise.
  if (picks.empty()) {
    const auto hasTriple = [&](const CellModel& cell) { return counts.at(cell.Tile()->data) >= TripleSize; };
    CellModel* first = PickFromGrid([&](const CellModel& cell) { return !cell.HasParent() && hasTriple(cell); });
    if (!first) first = PickFromGrid(hasTriple);
    if (!first) return {};
    picks.push_back({SelectedCell::Location::Grid, first});
  }

  const int kind = picks.front().cell->Tile()->data;
  // The rest comes from the board, covered or not: a pair from the tray leaves one tile to find, a
  // single tile leaves two. Cells already picked are excluded, or one tile could be taken twice.
  const auto completesTriple = [&](const CellModel& cell) {
    return cell.Tile()->data == kind && std::ranges::count(picks, &cell, &SelectedCell::cell) == 0;
  };
  while (picks.size() < TripleSize) picks.push_back({SelectedCell::Location::Grid, PickFromGrid(completesTriple)});
  return picks;
}

// A tile that lies alone is preferred to a pair.
std::vector<CellModel*> MagicWandBoosterController::PickFromCollectableArea(const KindCounts& counts) const {
  std::vector<std::vector<CellModel*>> clusters = _tray->ClusterCells();
  // A kind with fewer than three tiles in tray and board together could not be completed.
  std::erase_if(clusters, [&](const auto& cells) { return counts.at(cells.front()->Tile()->data) < TripleSize; });
  if (clusters.empty()) return {};
  // Of clusters with 1, 2 and 1 tiles the pair is dropped, and chance decides between the two
  // singles.
  if (std::ranges::any_of(clusters, [](const auto& cells) { return cells.size() == 1; })) {
    std::erase_if(clusters, [](const auto& cells) { return cells.size() > 1; });
  }
  std::vector<CellModel*> cells = GetRandom().Pick(clusters);
  if (cells.size() > TripleSize) cells.resize(TripleSize);
  return cells;
}

CellModel* MagicWandBoosterController::PickFromGrid(const std::function<bool(const CellModel&)>& qualifies) const {
  std::vector<CellModel*> candidates;
  for (CellModel* cell : _level->CellModels()) {
    // The tile is tested first, so the predicates may read Tile() without a check of their own.
    if (cell->Tile() && qualifies(*cell)) candidates.push_back(cell);
  }
  return candidates.empty() ? nullptr : GetRandom().Pick(candidates);
}

void MagicWandBoosterController::HandleBlockerMove(std::vector<int> gridCellIds) {
  // The ids are moved into the parameters, so the loop has to read them from there. Each blocker
  // call gets the whole list of removed cells, not just its own.
  const MoveParameters parameters{MoveSource::MagicWand, std::move(gridCellIds)};
  for (const int id : parameters.removedGridCells) {
    CellModel& cell = _level->GetCellModel(id);
    _blockers->CompleteBlocker(cell);
    _blockers->HandleMove(cell, parameters);
  }
}

void MagicWandBoosterController::UpdateLogicLayer(std::span<const SelectedCell> picks,
                                                  std::span<const int> relatedTileMakers) {
  std::vector<int> memberIds;
  // Collected first: closing a gap moves the other picks to other slots.
  std::vector<const TileModel*> trayTiles;
  for (const SelectedCell& pick : picks) {
    // The id is read through the tile, so this must come before the cell is emptied.
    memberIds.push_back(pick.cell->Tile()->id);
    if (pick.IsOnGrid()) {
      pick.cell->memberModel = nullptr;
    } else {
      trayTiles.push_back(pick.cell->Tile());
    }
  }
  for (const TileModel* tile : trayTiles)
    CollectableAreaController::Remove(*_logicModel, *tile, LogicAction::MagicWand);

  _tileMakers->HandleSelectedTileMakers(relatedTileMakers);
  _level->InvokeOnTileRemove(memberIds);
  // Use has made sure that there are exactly three picks.
  _level->DecreaseRemainingTileViewCount(TripleSize);
}

}  // namespace Kelvo::Lumora::Game
