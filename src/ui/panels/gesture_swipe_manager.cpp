/*
 * Turns raw pointer input into touch, tap and swipe events. A touch down decides whether the touch
 * is blocked and resets its distance; drags must then cover a minimum distance before they are
 * passed on. The touch ends through `OnUp`, the end of the drag or a flick, and `_hasDragged`
 * tells `OnUp` whether the ending is left to the other two.
 */
#include "ui/panels/gesture_swipe_manager.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<SwipeBlocker> Registration;

constexpr float MinDistanceHighThreshold = 50;
constexpr float MinDistanceLowThreshold = 1;

}  // namespace

GestureSwipeManager::GestureSwipeManager() : _minRequiredDistance(MinDistanceHighThreshold) {
  _input->PointerDown.Subscribe(this, &GestureSwipeManager::OnDown);
  _input->PointerUp.Subscribe(this, &GestureSwipeManager::OnUp);
  _input->Dragged.Subscribe(this, &GestureSwipeManager::OnDragged);
  _input->DragEnded.Subscribe(this, &GestureSwipeManager::Complete);
  _input->Flicked.Subscribe(this, &GestureSwipeManager::OnFlicked);
  _input->Tapped.Subscribe(this, [this](Vec2 position) {
    if (_isInputEnabled) OnTap.Raise(position);
  });
}

void GestureSwipeManager::SetSensitivity(SwipeSensitivity value) {
  _minRequiredDistance = value == SwipeSensitivity::High ? MinDistanceLowThreshold : MinDistanceHighThreshold;
}

void GestureSwipeManager::OnDown(Vec2 position) {
  const HitArea* area = _input->HitTest(position);
  _isBlocked = area && area->GetNode().FindAbove<SwipeBlocker>();
  _hasDragged = false;
  _swipeDistance = 0;
  // A blocked touch still counts as a touch; the block affects swipe events alone.
  if (_isInputEnabled) OnTouchDown.Raise();
  if (IsSwiping()) OnSwipeBegin.Raise();
}

void GestureSwipeManager::OnUp() {
  if (_isInputEnabled) OnTouchUp.Raise();
  if (!_hasDragged) Complete();
}

void GestureSwipeManager::OnDragged(const Input::Drag& drag) {
  _hasDragged = true;
  if (!IsSwiping()) return;
  // The sum is signed, so moves back and forth cancel out. With a threshold of 50 and steps of 20,
  // the first three steps are held back and the fourth is the first to be raised.
  if (std::abs(_swipeDistance) < _minRequiredDistance) {
    _swipeDistance += drag.delta.x;
  } else {
    OnSwipe.Raise(-drag.delta);
  }
}

void GestureSwipeManager::OnFlicked(const Input::Drag& drag) {
  const float distance = drag.position.x - drag.start.x;
  // A flick that is not horizontal still has to let go of the strip.
  if (std::abs(distance) < _minRequiredDistance) return Complete();
  // A flick from x 300 to 200 has distance -100 and gives `Left`, one step forward along the
  // strip.
  if (IsSwiping()) OnHorizontalGesture.Raise(distance > 0 ? GestureDirection::Right : GestureDirection::Left);
}

void GestureSwipeManager::Complete() {
  if (IsSwiping()) OnSwipeComplete.Raise();
}

}  // namespace Kelvo::Lumora::Ui
