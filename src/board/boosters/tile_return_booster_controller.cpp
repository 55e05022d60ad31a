/*
 * Takes tiles out of the tray and puts them on newly made cells of the tile-return group. The Use
 * without arguments chooses from the tray's clusters and passes its choice to the other one, which
 * adds the new cells, records, animates and only then empties the tray. During the animation a
 * tile is therefore held by its old cell and its new one.
 */
#include "board/boosters/tile_return_booster_controller.h"

#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/level_model.h"
#include "board/model/level_model_pool.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

bool TileReturnBoosterController::CanUse() const { return _logicModel->OccupiedCellCount() > 0; }

Task<> TileReturnBoosterController::Use() {
  const std::vector<std::vector<CellModel*>> clusters = _tray->ClusterCells();
  std::vector<CellModel*> cells;
  // Full triples are left out. Clusters of 2, 1 and 1 tiles give both singles and then the pair,
  // of which a limit of three keeps the first.
  for (size_t clusterSize = 1; clusterSize < TripleSize; ++clusterSize) {
    for (const auto& cluster : clusters) {
      if (cluster.size() == clusterSize) cells.insert(cells.end(), cluster.begin(), cluster.end());
    }
  }
  cells.resize(std::min<size_t>(cells.size(), LevelModel::TileReturnSocketCount));

  std::vector<std::string> texts;
  std::ranges::transform(cells, std::back_inserter(texts), &CellModel::ToString);
  KelvoLogger::Info("[TileReturnBoosterController][Use] cellToReturn:{0}", fmt::to_string(fmt::join(texts, ", ")));
  return Use(std::move(cells));
}

Task<> TileReturnBoosterController::Use(std::vector<CellModel*> cellsToReturn) {
  if (cellsToReturn.size() > LevelModel::TileReturnSocketCount ||
      !std::ranges::all_of(cellsToReturn, &CellModel::Tile)) {
    throw std::invalid_argument("The tiles to return do not fit the tray");
  }
  std::vector<CellModel*> newCells;
  for (const CellModel* cell : cellsToReturn) {
    newCells.push_back(
        &_pool->SpawnCellModel(_level->LastCellId() + 1, CellGroupParent::TileReturn, cell->memberModel));
    // Added within the loop, because the next id is taken from the level's last cell.
    _level->AddCell(*newCells.back());
  }
  _recorder->AddAction(TileReturnAction{cellsToReturn});

  const int generation = _level->Generation();
  co_await _animations->PlayTileReturnAnim(cellsToReturn, newCells);
  if (generation != _level->Generation()) co_return;

  KelvoLogger::Info("[TileReturnBoosterController][Use] after animation");
  // All the cells are emptied before the one shift at the end. A shift in between would put other
  // tiles under the pointers still to come.
  for (CellModel* cell : cellsToReturn) {
    cell->memberModel = nullptr;
    _logicModel->DecreaseOccupiedCellCount(1);
  }
  CollectableAreaController::ShiftLeftToFillEmpty(*_logicModel, LogicAction::TileReturn);
}

}  // namespace Kelvo::Lumora::Game
