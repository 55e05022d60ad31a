#include "board/blockers/bomb_blocker_controller.h"

#include "board/core/game_input.h"
#include "board/core/level_fail_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

bool BombBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const BombBlockerModel&>(model).IsDefused;
}

void BombBlockerController::CompleteBlocker(CellModel& cell) {
  _animations->DefuseBomb(cell.Id);
  cell.Blocker<BombBlockerModel>()->IsDefused = true;
}

void BombBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  if (parameters.Source == MoveSource::Tile) CountDown(cell);
}

void BombBlockerController::CountDown(CellModel& tappedCell) {
  if (LiveBlocker<BombBlockerModel>(&tappedCell)) CompleteBlocker(tappedCell);

  std::vector<int>& counted = _lastMoveActions.emplace_back();
  bool hasExploded = false;
  for (const CellModel* cell : _level->CellModels()) {
    auto* bomb = LiveBlocker<BombBlockerModel>(cell);
    if (!bomb || cell->HasParent()) continue;
    counted.push_back(cell->Id);
    --bomb->Counter;
    _animations->UpdateBombCounter(cell->Id);
    if (bomb->Counter != 0) continue;

    _animations->ExplodeBomb(cell->Id);
    bomb->IsExploded = hasExploded = true;
    KelvoLogger::Info("[BombController] Level fail registered for {0}", cell->Id);
    _inputListener->BlockInputLayer(true);
  }
  if (hasExploded) _failController->OnBombExploded();
}

void BombBlockerController::HandleUndoMove() {
  if (_lastMoveActions.empty()) return;
  for (const int cellId : _lastMoveActions.back()) {
    auto* bomb = LiveBlocker<BombBlockerModel>(&_level->GetCellModel(cellId));
    if (!bomb || bomb->IsExploded) continue;
    ++bomb->Counter;
    _animations->UpdateBombCounter(cellId);
  }
  _lastMoveActions.pop_back();
}

void BombBlockerController::HandleFailUndo() {
  for (const CellModel* cell : _level->CellModels()) {
    auto* bomb = cell->Blocker<BombBlockerModel>();
    if (!bomb || !bomb->IsExploded || cell->HasParent()) continue;
    bomb->IsDefused = true;
    bomb->IsExploded = false;
    _animations->RespawnTileForBomb(cell->Id);
  }
}

}  // namespace Kelvo::Lumora::Game
