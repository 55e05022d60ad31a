/*
 * Turns pointer events on cells into moves and judges the level after each move. A press only
 * passes a free tile or maker on to its controller. A release goes through `IsCellUpValid`, then
 * the move, and then `CheckLevelEnd`, which ends in a win, a loss or neither. If tile makers are
 * still at work, the verdict is held and `OnTileMakersSettled` asks again.
 */
#include "board/core/core_controller.h"

#include "board/blockers/core_blockers_controller.h"
#include "board/blockers/glue_blocker_controller.h"
#include "board/blockers/tile_maker_controller.h"
#include "board/core/board_presentation.h"
#include "board/core/level_fail_controller.h"
#include "board/core/tile_controller.h"
#include "board/model/collectable_area_model.h"
#include "board/model/game_model.h"
#include "board/model/level_model.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

void CoreController::Initialize() { _tileMakers->OnSettled.Subscribe(this, &CoreController::OnTileMakersSettled); }

void CoreController::OnCellDown(int cellId) {
  if (cellId < 0) {
    KelvoLogger::Info("[AbstractCoreController] OnPointerDown but not over any cell");
    return;
  }
  const CellModel* cell = _level->FindCell(cellId);
  if (!cell) {
    KelvoLogger::Error("LevelModel.CellModels not contains cell with id {0}", cellId);
  } else if (!cell->memberModel) {
    KelvoLogger::Error("cell with id {0} has no member", cellId);
  } else if (cell->HasParent()) {
    // A covered cell is an ordinary thing to press, so this is logged as information, while a
    // missing cell or member is an error.
    KelvoLogger::Info("[AbstractCoreController] Cell Id: {0} MemberId: {1} OnPointerDown but blocked", cellId,
                      cell->memberModel->id);
  } else if (cell->Tile()) {
    _tiles->HandleCellDown(*cell);
  } else if (cell->TileMaker()) {
    _tileMakers->HandleCellDown(*cell);
  }
}

void CoreController::OnCellUp(int cellId) {
  if (!IsCellUpValid(cellId)) return;
  CellModel& cell = _level->GetCellModel(cellId);
  // Has to run before `HandleCellUp`, while the tile is still in its cell.
  _failController->PreCheckLevelFail(cell);
  OnCellUpValidated.Raise(cellId);
  _tiles->HandleCellUp(cell);
  OnGameStateUpdated.Raise();
  CheckLevelEnd();
}

bool CoreController::IsCellUpValid(int cellId) {
  if (cellId < 0) {
    KelvoLogger::Info("[AbstractCoreController][OnCellUp] Not over selected the object");
    Deselect();
    return false;
  }
  const CellModel* cell = _level->FindCell(cellId);
  if (!cell) {
    KelvoLogger::Error("[AbstractCoreController][OnCellUp] LevelModel.CellModels not contains cell with id {0}",
                       cellId);
    return false;
  }
  if (!cell->memberModel) {
    KelvoLogger::Error("[AbstractCoreController][OnCellUp] cell with id {0} has no member => {1}", cellId,
                       cell->ToString());
    return false;
  }
  // Tile makers react to the press alone, so a release over one ends here.
  if (!cell->Tile()) return false;
  if (_blockers->IsBlocked(*cell)) {
    KelvoLogger::Info("[AbstractCoreController][OnCellUp] cell with id {0} has blocker {1}", cellId,
                      cell->blockerModel->ToString());
    return false;
  }
  // A tile that is inserted pushes all behind it to the right, gaps included, so it is the last slots that must be
  // free.
  const int neededSlots = GlueBlockerController::IsGlued(*cell) ? 2 : 1;
  // Checks the view copy, which can still show tiles that have already left the logic copy. A
  // glued pair needs both of the last two slots free, a single tile just the last.
  if (std::ranges::any_of(std::span(_viewTray->cellModels).last(neededSlots), &CellModel::Tile)) {
    KelvoLogger::Info("[AbstractCoreController][OnCellUp] collectable area view model occupied");
    Deselect();
    return false;
  }
  if (cell->HasParent()) {
    KelvoLogger::Info("[AbstractCoreController] Cell Id: {0} MemberId: {1} OnPointerUp but blocked", cellId,
                      cell->memberModel->id);
    return false;
  }
  return true;
}

// A glued pair is selected through the blocker animations, so both controllers have to be told.
void CoreController::Deselect() {
  _animations->Unselect();
  _blockerAnimations->Unselect();
}

void CoreController::CheckLevelEnd() {
  // A new check replaces any held verdict, so an old one cannot fire after it.
  _heldVerdictGeneration.reset();
  if (!_level->IsAnyTileLeft()) {
    KelvoLogger::Info("[LevelCompleteController] [CheckLevelComplete] levelEndType: BlastThemAll completed");
    LevelComplete();
  } else if (_gameModel->preCheckFailed || _failController->CheckLevelFail()) {
    LevelFail();
  } else if (_tileMakers->IsBusy()) {
    // Remembers the build as well, so that the verdict lapses if another level is built before the
    // makers settle.
    _heldVerdictGeneration = _level->Generation();
  }
}

void CoreController::OnTileMakersSettled() {
  // The exchange uses up the held verdict, whatever the outcome. With nothing held the comparison
  // is false, and so it is when build 4 was held and the level is now at build 5.
  const bool isHeld = std::exchange(_heldVerdictGeneration, std::nullopt) == _level->Generation();
  // The clock may have run out, or the player left, in the meantime. Any other reason may be one that a play-on left.
  const bool hasEnded = _gameModel->IsFailed() || _gameModel->failReason == LevelFailReason::Exit;
  // `CheckLevelEnd` may hold the verdict again if the makers are busy once more.
  if (isHeld && !hasEnded) CheckLevelEnd();
}

}  // namespace Kelvo::Lumora::Game
