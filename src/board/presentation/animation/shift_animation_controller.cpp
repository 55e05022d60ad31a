#include "board/presentation/animation/shift_animation_controller.h"

#include "board/model/collectable_area_model.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float Duration = 0.25f;

}  // namespace

void ShiftAnimationController::Shift(const TraySlide& slide, const ShiftCallbacks& callbacks) {
  if (slide.shift == 0) return;
  // The leading tile goes first, so that each moves into a slot that is free.
  const int lastSlot = std::min(slide.lastSlot, _tray->CellCount() - 1 - slide.shift);
  for (int i = 0; i <= lastSlot - slide.firstSlot; ++i) {
    const int slot = slide.shift < 0 ? slide.firstSlot + i : lastSlot - i;
    ShiftSlot(slot, slide.shift, slot == slide.firstSlot ? &callbacks : nullptr);
  }
}

void ShiftAnimationController::ShiftSlot(int slot, int shift, const ShiftCallbacks* callbacks) {
  CellView& from = GetCellViewFromCollectableArea(slot);
  CellView& to = GetCellViewFromCollectableArea(slot + shift);
  auto* tile = dynamic_cast<TileView*>(from.GetMember());
  to.SetPassiveMemberView(tile);
  from.SetMemberView(nullptr);
  if (!tile) return;

  const Tween tween = tile->SlideTo(to.GetNode().WorldPosition().x, Duration);
  if (!callbacks || !callbacks->onStarted) return;
  const int id = _viewModel->TileAt(slot + shift)->id;
  callbacks->onStarted(id);
  tween.OnKill(std::bind_front(callbacks->onKill, id)).OnComplete(std::bind_front(callbacks->onComplete, id));
}

}  // namespace Kelvo::Lumora::Game
