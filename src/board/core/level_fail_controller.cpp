/*
 * Judges a move twice: by the blockers beside the cell before the tile leaves, and by the tray and
 * the whole board afterwards. The first result is kept in `preCheckFailed`, which makes
 * `TileController` withhold the blast. The second is the one that returns a verdict to its caller.
 */
#include "board/core/level_fail_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/collectable_area_controller.h"
#include "board/core/core_controller.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"

namespace Kelvo::Lumora::Game {

void LevelFailController::PreCheckLevelFail(const CellModel& cell) {
  const BlockerType failing = _blockers->CheckAnyNeighbourBlockerFailedOnMove(cell);
  if (failing == BlockerType::GrassBlocker) _gameModel->SetFailReason(LevelFailReason::GrassFailed, failing);
  if (failing == BlockerType::ChainBlocker) _gameModel->SetFailReason(LevelFailReason::ChainFailed, failing);
  // Written on each call, so a harmless move resets the flag left by an earlier one.
  _gameModel->preCheckFailed = failing != BlockerType::None;
}

bool LevelFailController::CheckLevelFail() {
  // Tested first, so that a full tray or a blocked board does not replace the bomb as the reason.
  if (_gameModel->failReason == LevelFailReason::BombFailed) return true;
  if (!_tray->IsAnyEmptyPlaceLeft()) {
    _gameModel->SetFailReason(LevelFailReason::CollectableArea);
    return true;
  }
  if (!_tileMakers->IsBusy() && CheckAllTilesBlocked()) {
    _gameModel->SetFailReason(LevelFailReason::AllTilesBlocked, GetLevelBlockingBlocker());
    return true;
  }
  return false;
}

void LevelFailController::OnTimerFinished() {
  _gameModel->SetFailReason(LevelFailReason::Timer);
  _core->LevelFail();
}

void LevelFailController::OnBombExploded() {
  _gameModel->SetFailReason(LevelFailReason::BombFailed, BlockerType::BombBlocker);
}

bool LevelFailController::CheckAllTilesBlocked() const {
  // Also true of a level without cells, since `none_of` holds for an empty range.
  return std::ranges::none_of(_level->CellModels(), [&](const CellModel* cell) { return _blockers->CanTap(*cell); });
}

BlockerType LevelFailController::GetLevelBlockingBlocker() const {
  for (const CellModel* cell : _level->CellModels()) {
    // Covered cells are passed over, and the first blocked one in the model's order names the
    // reason. `blockerModel` is followed only once `IsBlocked` has held.
    if (!cell->HasParent() && cell->memberModel && _blockers->IsBlocked(*cell)) return cell->blockerModel->type;
  }
  return BlockerType::None;
}

}  // namespace Kelvo::Lumora::Game
