/*
 * Takes a tapped tile off the board and into the tray, models first and animations after. Single
 * and glued taps share `TileMove`, which fills the logic tray and returns the blast id that the
 * animations need. A move is recorded before it is made, so the blast it causes follows it in the
 * history.
 */
#include "board/core/tile_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/glue_blocker_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {

void TileController::HandleCellDown(const CellModel& cell) {
  _view->PlayTapHaptic();
  // The blocked state goes first, so a glued tile that is also blocked is shown as blocked.
  if (_blockers->IsBlocked(cell)) {
    _blockerAnimations->BlockerSelect(cell.id);
  } else if (GlueBlockerController::IsGlued(cell)) {
    _blockerAnimations->GlueSelect(cell.id);
  } else {
    _animations->Select(cell.id);
  }
}

void TileController::HandleCellUp(CellModel& cell) {
  if (GlueBlockerController::IsGlued(cell)) {
    GlueMove(cell.id, *cell.Blocker<GlueBlockerModel>()).RunSilent();
  } else {
    Move(cell);
  }
}

void TileController::Move(CellModel& cell) {
  // Fetched now, because `TileMove` empties the cell.
  TileModel& tile = *cell.Tile();
  _recorder->AddAction(MoveAction{&cell, tile});
  const int blastId = TileMove(cell, {MoveSource::Tile});
  _animations->Move(cell.id, tile, blastId);
}

// The glue is taken by value, since the coroutine may outlive the blocker that it was copied from.
Task<> TileController::GlueMove(int tappedCellId, GlueBlockerModel glue) {
  CellModel& left = _level->GetCellModel(glue.leftCellId);
  CellModel& right = _level->GetCellModel(glue.rightCellId);
  TileModel& leftTile = *left.Tile();
  TileModel& rightTile = *right.Tile();

  GlueMoveAction action{{MoveAction{&left, leftTile}, MoveAction{&right, rightTile}}};
  // The record starts with the tapped tile, although the left tile enters the tray first in either
  // case.
  if (tappedCellId == right.id) std::ranges::reverse(action.moves);
  _recorder->AddAction(action);

  const MoveParameters parameters{MoveSource::Glue, {left.id, right.id}};
  // Runs once for the pair, while `HandleMove` runs for each of its tiles.
  _blockers->HandleGlueMove(_level->GetCellModel(tappedCellId));
  // The left tile is reserved before the right one moves, so the view copy receives its tiles in
  // the same order as the logic tray.
  _animations->ReserveGlueMove(leftTile, TileMove(left, parameters));
  _animations->ReserveGlueMove(rightTile, TileMove(right, parameters));

  const int generation = _level->Generation();
  co_await _blockerAnimations->BreakGlue(tappedCellId, leftTile.id, rightTile.id);
  // A new level may have been loaded during the wait. The tile references would then lead to
  // models that went back to the pool.
  if (generation != _level->Generation()) co_return;
  _animations->GlueMove(left.id, leftTile);
  _animations->GlueMove(right.id, rightTile);
}

int TileController::TileMove(CellModel& cell, const MoveParameters& parameters) {
  // The blockers react while the tile still lies on the board.
  _blockers->HandleMove(cell, parameters);

  TileModel& tile = *cell.Tile();
  cell.memberModel = nullptr;
  _level->RemoveParentChildRelations(cell);
  CollectableAreaController::Insert(*_logicModel, tile);
  // A move that fails the level must stay undoable, so it clears nothing.
  const int blastId = _gameModel->preCheckFailed ? NoBlastId : TryBlast();

  // Comes after the tile has left, when a maker can find the cell empty.
  _tileMakers->HandleTileMaker(cell);
  OnTileMoved.Raise(cell.id);
  return blastId;
}

int TileController::TryBlast() {
  const std::optional<int> firstSlot = _tray->CheckBlast();
  if (!firstSlot) return NoBlastId;

  std::array<int, TripleSize> memberIds{};
  // The ids are read while the slots still hold the triple; a first slot of 2 means slots 2, 3 and
  // 4.
  for (int i = 0; i < TripleSize; ++i) memberIds[i] = _logicModel->TileAt(*firstSlot + i)->id;
  const int blastId = _tray->Blast(*firstSlot);
  _level->InvokeOnTileRemove(memberIds);
  _recorder->AddAction(BlastAction{});
  return blastId;
}

}  // namespace Kelvo::Lumora::Game
