/*
 * Counts bombs down and keeps a history with one list of cell ids for each counted move. Undo
 * takes the newest list and raises those counters again, while going on after a failure works from
 * the exploded marks instead.
 */
#include "board/blockers/bomb_blocker_controller.h"

#include "board/core/game_input.h"
#include "board/core/level_fail_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

bool BombBlockerController::IsCompleted(const BaseBlockerModel& model) const {
  return static_cast<const BombBlockerModel&>(model).isDefused;
}

void BombBlockerController::CompleteBlocker(CellModel& cell) {
  _animations->DefuseBomb(cell.id);
  cell.Blocker<BombBlockerModel>()->isDefused = true;
}

void BombBlockerController::HandleMove(CellModel& cell, const MoveParameters& parameters) {
  // HandleGlueMove counts for a glued pair, so its calls here must carry another source or one
  // move would count more than once.
  if (parameters.source == MoveSource::Tile) CountDown(cell);
}

void BombBlockerController::CountDown(CellModel& tappedCell) {
  // Defused before the count, so tapping a bomb that stands at 1 saves it.
  if (LiveBlocker<BombBlockerModel>(&tappedCell)) CompleteBlocker(tappedCell);

  // Added even if no bomb counts, so that the undo of this move does not take an earlier move's
  // list.
  std::vector<int>& counted = _lastMoveActions.emplace_back();
  bool hasExploded = false;
  for (const CellModel* cell : _level->CellModels()) {
    auto* bomb = LiveBlocker<BombBlockerModel>(cell);
    if (!bomb || cell->HasParent()) continue;
    counted.push_back(cell->id);
    --bomb->counter;
    _animations->UpdateBombCounter(cell->id);
    if (bomb->counter != 0) continue;

    _animations->ExplodeBomb(cell->id);
    bomb->isExploded = hasExploded = true;
    KelvoLogger::Info("[BombController] Level fail registered for {0}", cell->id);
    _inputListener->BlockInputLayer(true);
  }
  // Reported after the loop, so bombs that reach zero together fail the level once.
  if (hasExploded) _failController->OnBombExploded();
}

void BombBlockerController::HandleUndoMove() {
  if (_lastMoveActions.empty()) return;
  for (const int cellId : _lastMoveActions.back()) {
    auto* bomb = LiveBlocker<BombBlockerModel>(&_level->GetCellModel(cellId));
    if (!bomb || bomb->isExploded) continue;
    ++bomb->counter;
    _animations->UpdateBombCounter(cellId);
  }
  _lastMoveActions.pop_back();
}

void BombBlockerController::HandleFailUndo() {
  for (const CellModel* cell : _level->CellModels()) {
    auto* bomb = cell->Blocker<BombBlockerModel>();
    if (!bomb || !bomb->isExploded || cell->HasParent()) continue;
    // Once defused, the bomb is skipped by later counts and cannot fail the level again.
    bomb->isDefused = true;
    bomb->isExploded = false;
    _animations->RespawnTileForBomb(cell->id);
  }
}

}  // namespace Kelvo::Lumora::Game
