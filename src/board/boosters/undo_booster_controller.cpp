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
  const Task<> undoing = Undo(action);
  _recorder->AddAction(UndoAction{action});
  co_await undoing;
  // A spawn that came late holds a move that did not cause it. Its maker would never be asked again.
  if (generation == _level->Generation()) _tileMakers->HandleLevelShow();
}

Task<> UndoBoosterController::Undo(std::shared_ptr<const GameAction> action) {
  if (const auto* spawn = std::get_if<TileMakerAction>(&action->What)) return UndoSpawn(*spawn);
  if (const auto* glue = std::get_if<GlueMoveAction>(&action->What)) {
    UndoMoves(glue->Moves);
  } else {
    UndoMoves({&std::get<MoveAction>(action->What), 1});
  }
  return Completed();
}

void UndoBoosterController::UndoMoves(std::span<const MoveAction> moves) {
  for (const auto& [cell, member] : moves) {
    cell->MemberModel = _level->FindMember(member.Id);
    _level->AddParentChildRelations(*cell);
    CollectableAreaController::Remove(*_logicModel, *cell->Tile(), LogicAction::Undo);
    _animations->UndoMove(*cell, *cell->Tile());
  }
  _blockers->HandleUndoMove();
}

Task<> UndoBoosterController::UndoSpawn(TileMakerAction spawn) {
  const int generation = _level->Generation();
  const CellModel& makerCell = _level->GetCellModel(spawn.TileMakerCellId);
  TileMakerModel& maker = *makerCell.TileMaker();
  CellModel& cell = *spawn.Cell;
  TileModel& tile = *cell.Tile();

  if (maker.IsHidden) {
    _animations->RespawnTileMaker(makerCell.Id);
    co_await _animations->AwaitAnims();
    if (generation != _level->Generation()) co_return;
    _tileMakers->CoverChildren(makerCell);
    maker.IsHidden = false;
  }

  maker.AddUndoTile(tile.Data);
  _animations->TileMakerUndo(makerCell.Id, maker, cell);
  co_await _animations->AwaitAnims();
  if (generation != _level->Generation()) co_return;

  KelvoLogger::Info("[TileSpawnActionUndoHandler] tilemakerCellId: {0} cellId: {1}", makerCell.Id, cell.Id);
  cell.MemberModel = nullptr;
  if (!spawn.WasCovering) _tileMakers->UncoverChildren(cell);
  _view->DespawnUndoTile(tile.Id);
  _level->TakeBackTile(tile);
  co_await Undo(spawn.LastUndoableAction);
}

}  // namespace Kelvo::Lumora::Game
