#include "board/presentation/animation/shift_animation_controller.h"

#include "board/model/collectable_area_model.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr float Duration = 0.25f;

}  // namespace

void ShiftAnimationController::Shift(const TraySlide& slide, const ShiftCallbacks& callbacks) {
  if (slide.Shift == 0) return;
  // The leading tile goes first, so that each moves into a slot that is free.
  const int lastSlot = std::min(slide.LastSlot, _tray->CellCount() - 1 - slide.Shift);
  for (int i = 0; i <= lastSlot - slide.FirstSlot; ++i) {
    const int slot = slide.Shift < 0 ? slide.FirstSlot + i : lastSlot - i;
    ShiftSlot(slot, slide.Shift, slot == slide.FirstSlot ? &callbacks : nullptr);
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
  if (!callbacks || !callbacks->OnStarted) return;
  const int id = _viewModel->TileAt(slot + shift)->Id;
  callbacks->OnStarted(id);
  tween.OnKill(std::bind_front(callbacks->OnKill, id)).OnComplete(std::bind_front(callbacks->OnComplete, id));
}

}  // namespace Kelvo::Lumora::Game
