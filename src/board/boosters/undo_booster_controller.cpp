/*
 * Takes back the latest undoable action, be it a move, a group of glued moves or a tile maker's
 * spawn. Use pops it from the history and Undo picks the way by its type. After a spawn, Undo is
 * called again with the action stored in it, so one use can go back through several spawns to the
 * move before them.
 */
#include "board/boosters/undo_booster_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_presentation.h"
#include "board/core/collectable_area_controller.h"
#include "board/history/game_recorder.h"
#include "board/model/level_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

bool UndoBoosterController::CanUse() const { return !_recorder->IsUndoHistoryEmpty(); }

Task<> UndoBoosterController::Use() {
  const std::shared_ptr<const GameAction> action = _recorder->PopFromUndoHistory();
  if (!action) co_return;
  const int generation = _level->Generation();
  // Moves are already undone in the models when this returns, so they precede the recorded
  // UndoAction.
  const Task<> undoing = Undo(action);
  _recorder->AddAction(UndoAction{action});
  co_await undoing;
  // A spawn that came late holds a move that did not cause it. Its maker would never be asked again.
  if (generation == _level->Generation()) _tileMakers->HandleLevelShow();
}

Task<> UndoBoosterController::Undo(std::shared_ptr<const GameAction> action) {
  if (const auto* spawn = std::get_if<TileMakerAction>(&action->what)) return UndoSpawn(*spawn);
  if (const auto* glue = std::get_if<GlueMoveAction>(&action->what)) {
    UndoMoves(glue->moves);
  } else {
    // Any other type of action makes std::get throw.
    UndoMoves({&std::get<MoveAction>(action->what), 1});
  }
  return Completed();
}

void UndoBoosterController::UndoMoves(std::span<const MoveAction> moves) {
  for (const auto& [cell, member] : moves) {
    // The tile goes back to its cell first, because the calls below read it from there.
    cell->memberModel = _level->FindMember(member.id);
    _level->AddParentChildRelations(*cell);
    CollectableAreaController::Remove(*_logicModel, *cell->Tile(), LogicAction::Undo);
    _animations->UndoMove(*cell, *cell->Tile());
  }
  _blockers->HandleUndoMove();
}

// The spawn is taken by value so that it survives the waits in the coroutine's frame.
Task<> UndoBoosterController::UndoSpawn(TileMakerAction spawn) {
  const int generation = _level->Generation();
  const CellModel& makerCell = _level->GetCellModel(spawn.tileMakerCellId);
  TileMakerModel& maker = *makerCell.TileMaker();
  CellModel& cell = *spawn.cell;
  TileModel& tile = *cell.Tile();

  // A hidden maker has to reappear and cover its children again before it takes the tile back.
  if (maker.isHidden) {
    _animations->RespawnTileMaker(makerCell.id);
    co_await _animations->AwaitAnims();
    if (generation != _level->Generation()) co_return;
    _tileMakers->CoverChildren(makerCell);
    maker.isHidden = false;
  }

  maker.AddUndoTile(tile.data);
  _animations->TileMakerUndo(makerCell.id, maker, cell);
  co_await _animations->AwaitAnims();
  if (generation != _level->Generation()) co_return;

  KelvoLogger::Info("[TileSpawnActionUndoHandler] tilemakerCellId: {0} cellId: {1}", makerCell.id, cell.id);
  cell.memberModel = nullptr;
  // A cell that was covering before the spawn goes on doing so.
  if (!spawn.wasCovering) _tileMakers->UncoverChildren(cell);
  _view->DespawnUndoTile(tile.id);
  // Comes after the view has been given the tile's id.
  _level->TakeBackTile(tile);
  co_await Undo(spawn.lastUndoableAction);
}

}  // namespace Kelvo::Lumora::Game
