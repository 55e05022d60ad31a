/*
 * Passes requests on to the controllers that animate them and keeps the handles of flights, blasts
 * and the raised tile. Shift is the centre: it slides what lies in the tray and sends flights
 * bound for the same slots to their new ones. Finished handles are dropped before the lists are
 * used or added to.
 */
#include "board/presentation/animation/core_game_animation_view.h"

#include "board/presentation/animation/blast_animation_controller.h"
#include "board/presentation/animation/move_animation_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr int LastSlot = CollectableAreaModel::AreaMaxSize - 1;

}  // namespace

void CoreGameAnimationView::Select(int cellId) {
  CellView& cell = _grid->GetCellView(cellId);
  // The tile that a maker is still pushing out is not on its cell yet.
  if (auto* tile = dynamic_cast<TileView*>(cell.GetMember())) _selectHandle = tile->PlaySelectedAnimation(cell);
}

void CoreGameAnimationView::Unselect() {
  // Emptied first, so a second call without a new Select does nothing.
  const std::optional<SelectAnimationHandle> handle = std::exchange(_selectHandle, std::nullopt);
  // A booster may have moved the tile while the pointer was down.
  if (handle && handle->tile.Get() == handle->cell->GetMember()) handle->tile->PlayUnselectedAnimation(*handle->cell);
}

void CoreGameAnimationView::Move(int gridCellId, int slot, int memberId, std::function<void()> onComplete) {
  ForgetFinished();
  _moveHandles.push_back(_moves->Move(gridCellId, {{}, slot, memberId, std::move(onComplete)}));
  // The pressed tile has left its cell. Should another one be raised, it drops back.
  Unselect();
}

void CoreGameAnimationView::GlueMove(int gridCellId, int slot, int memberId, std::function<void()> onComplete) {
  ForgetFinished();
  _blockers->Unselect();
  _moveHandles.push_back(_moves->GlueMove(gridCellId, {{}, slot, memberId, std::move(onComplete)}));
}

void CoreGameAnimationView::UndoMove(const CellModel& gridCell, int slot, int memberId,
                                     std::function<void()> onComplete) {
  // No handle is kept: the flight ends on a board cell, so a shift of the tray has nothing to
  // re-aim.
  _moves->UndoMove(gridCell, slot, memberId, std::move(onComplete));
}

void CoreGameAnimationView::Blast(int firstSlot, std::function<void()> onComplete) {
  _blastHandles.push_back(_blasts->Play(firstSlot, std::move(onComplete)));
}

void CoreGameAnimationView::BlastAlternative(int firstSlot, std::function<void()> onComplete) {
  _blastHandles.push_back(_blasts->PlayAlternative(firstSlot, std::move(onComplete)));
}

void CoreGameAnimationView::Shift(const TraySlide& slide, const ShiftCallbacks& callbacks) {
  _shifts->Shift(slide, callbacks);
  // A landed flight left in the list would take off again from its slot and run its completion
  // twice.
  ForgetFinished();
  for (MoveAnimationHandle& flight : _moveHandles) {
    // With firstSlot 2 and a shift of 1, a flight bound for slot 4 now goes to 5, while one bound
    // for slot 1 flies on untouched.
    if (flight.slot >= slide.firstSlot && flight.slot <= slide.lastSlot)
      flight = _moves->ShiftMove(flight, slide.shift);
  }
}

void CoreGameAnimationView::ShiftRight(int firstSlot, const ShiftCallbacks& callbacks) {
  Shift({.firstSlot = firstSlot, .lastSlot = LastSlot, .shift = 1}, callbacks);
}

void CoreGameAnimationView::CloseSlot(int emptiedSlot) {
  // With slot 2 emptied, whatever is in or bound for slot 3 and beyond moves down by one. For the
  // last slot the range is empty.
  Shift({.firstSlot = emptiedSlot + 1, .lastSlot = LastSlot, .shift = -1});
}

void CoreGameAnimationView::StopAnimations() {
  ForgetFinished();
  KelvoLogger::Info("[GameAnimationView] Stop Animations Invoked. MoveCount:{0} BlastCount:{1}", _moveHandles.size(),
                    _blastHandles.size());
  // Each list is emptied before its first Stop, so nothing that a kill sets off finds a
  // half-stopped list.
  for (const AnimationHandle& handle : std::exchange(_moveHandles, {})) handle.Stop();
  for (const AnimationHandle& handle : std::exchange(_blastHandles, {})) handle.Stop();
  if (const auto handle = std::exchange(_selectHandle, std::nullopt)) handle->Stop();
}

void CoreGameAnimationView::ForgetFinished() {
  const auto isFinished = [](const AnimationHandle& handle) { return !handle.animation.IsActive(); };
  std::erase_if(_moveHandles, isFinished);
  std::erase_if(_blastHandles, isFinished);
}

}  // namespace Kelvo::Lumora::Game
