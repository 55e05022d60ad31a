#include "board/presentation/animation/shift_animation_controller.h"

#include "board/model/collectable_area_model.h"
#include "engine/motion/tweens.h"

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

  // The view copy has moved already: the member at the destination is this tile's.
  const int id = _viewModel->TileAt(slot + shift)->id + ShiftTweenOffset + _parameters->tweenOffset;
  Tweens::KillById(*this, int64_t{id});
  const Tween tween = tile->SlideTo(to.GetNode().WorldPosition().x, Duration).SetId(int64_t{id});
  if (!callbacks || !callbacks->onStarted) return;
  callbacks->onStarted(id);
  tween.OnKill(std::bind_front(callbacks->onKill, id)).OnComplete(std::bind_front(callbacks->onComplete, id));
}

}  // namespace Kelvo::Lumora::Game
