/*
 * Keeps the tray's view copy in step with what is seen. A move reserves its slot there, flies, and
 * on landing lets CheckBlast start the triples that the view tray reports as ready; a finished
 * blast closes its gap with slides, whose completion checks again. The ids in the two sets are
 * what makes the board count as busy, so an id put in must be erased by its animation's end or by
 * StopAnimations.
 */
#include "board/presentation/animation/core_game_animation_controller.h"

#include "board/presentation/animation/core_game_animation_view.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

Task<> CoreGameAnimationController::AwaitAnims() {
  // Slides of the tray don't hold this up, though IsAnyAnimationInProgress counts them.
  return WaitUntil([this] { return _inProgress.empty(); });
}

void CoreGameAnimationController::StopAnimations() {
  _view->StopAnimations();
  // Stopped flights and blasts report no completion, so their ids are dropped by hand.
  _inProgress.clear();
  _inProgressShifts.clear();
}

Task<> CoreGameAnimationController::Track(Task<> animation) {
  // StopAnimations doesn't reset the counter, so a task that ends after it can't erase the key of
  // a newer one.
  const int key = --_lastKey;
  _inProgress.insert(key);
  const Finally forget([&] { _inProgress.erase(key); });
  co_await animation;
}

void CoreGameAnimationController::Select(int cellId) { _view->Select(cellId); }

void CoreGameAnimationController::Unselect() { _view->Unselect(); }

int CoreGameAnimationController::Reserve(TileModel& tile, int blastId) {
  const TrayLanding landing = _viewTray->Move(tile, blastId);
  if (landing.hasShifted) _view->ShiftRight(landing.slot, TrackedShift());
  _inProgress.insert(tile.id);
  return landing.slot;
}

void CoreGameAnimationController::Move(int gridCellId, TileModel& tile, int blastId) {
  // Reserve runs before the view's Move, so the shift that makes room re-aims only flights already
  // under way and not this one, which is given its slot afterwards.
  _view->Move(gridCellId, Reserve(tile, blastId), tile.id, [this, &tile] { OnMoveCompleted(tile); });
}

void CoreGameAnimationController::GlueMove(int gridCellId, TileModel& tile) {
  // The tray may have shifted since ReserveGlueMove, so the slot is looked up afresh.
  const int slot = _viewModel->GetCellFromMember(tile)->id;
  _view->GlueMove(gridCellId, slot, tile.id, [this, &tile] { OnMoveCompleted(tile); });
}

void CoreGameAnimationController::UndoMove(CellModel& gridCell, TileModel& tile) {
  _inProgress.insert(tile.id);
  const int slot = _viewTray->UndoMove(tile);
  _view->UndoMove(gridCell, slot, tile.id, [this, &tile] { Land(tile); });
  // The view's UndoMove has already emptied the slot, so its neighbours can close up. This slide
  // is not tracked.
  _view->CloseSlot(slot);
}

void CoreGameAnimationController::RespawnTileMaker(int makerCellId) {
  Track(_grid->GetTileMakerView(makerCellId)->Respawn()).RunSilent();
}

void CoreGameAnimationController::TileMakerUndo(int makerCellId, TileMakerModel& maker, CellModel& spawnCell) {
  const int tileCount = static_cast<int>(maker.tilesToSpawn.size());
  Track(_grid->GetTileMakerView(makerCellId)->EatCurrentTile(spawnCell.Tile()->id, tileCount)).RunSilent();
}

void CoreGameAnimationController::Land(TileModel& tile) {
  _inProgress.erase(tile.id);
  _viewTray->Land(tile);
}

void CoreGameAnimationController::OnMoveCompleted(TileModel& tile) {
  Land(tile);
  CheckBlast();
}

void CoreGameAnimationController::CheckBlast() {
  while (const std::optional<int> slot = _viewTray->StartBlast()) {
    // A blast is known by its first tile, as slots can shift before it completes.
    const int memberId = _viewModel->TileAt(*slot)->id;
    const auto onComplete = [this, memberId] { OnBlastCompleted(memberId); };
    if (_level->RemainingTileViewCount() == 0) {
      _view->BlastAlternative(*slot, onComplete);
    } else {
      _view->Blast(*slot, onComplete);
    }
    _inProgress.insert(memberId);
    OnBlastAnimation.Raise();
  }
}

void CoreGameAnimationController::OnBlastCompleted(int firstMemberId) {
  _inProgress.erase(firstMemberId);
  _view->Shift(_viewTray->FinishBlast(firstMemberId), TrackedShift());
  while (const std::optional<TraySlide> slide = _viewTray->CloseNextGap()) _view->Shift(*slide, TrackedShift());
}

ShiftCallbacks CoreGameAnimationController::TrackedShift() {
  const auto report = [this](std::string_view moment, int id) {
    KelvoLogger::Info("[{0}] Id: {1} Count: {2}", moment, id, _inProgressShifts.size());
  };
  return {.onStarted =
              [this, report](int id) {
                _inProgressShifts.insert(id);
                report("OnShiftStarted", id);
              },
          .onKill =
              [this, report](int id) {
                _inProgressShifts.erase(id);
                report("OnShiftKill", id);
              },
          .onComplete =
              [this, report](int id) {
                _inProgressShifts.erase(id);
                report("OnShiftComplete", id);
                CheckBlast();
              }};
}

}  // namespace Kelvo::Lumora::Game
