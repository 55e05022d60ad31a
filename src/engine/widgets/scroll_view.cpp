/*
 * Keeps one offset along one axis and places the content from it. Setters, drags and the per-frame
 * step all change the offset through `MoveTo`, which also raises `Scrolled`. Wheel notches and the
 * end of a drag only set a velocity, which `OnLateUpdate` turns into movement and lets decay.
 * Whatever alters the drag, the velocity or the offset ends in `MarkMoving`, so that the content's
 * moving state agrees with `IsStill`.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

// Rates of exponential decay, per second.
constexpr float Friction = 3;
constexpr float SpringBack = 14;
// How much of a drag beyond an end the content follows.
constexpr float Overdrag = 0.35f;
constexpr float PixelsPerNotch = 180;
constexpr float RestingSpeed = 5;

}  // namespace

void ScrollView::Configure(const Attributes& attributes) {
  HitArea::Configure(attributes);
  _isHorizontal = attributes.GetBool("horizontal");
  GetNode().SetClips(true);
  _content->SetScrolled(true);
}

float ScrollView::MaxOffset() const {
  const int axis = _isHorizontal ? 0 : 1;
  return std::max(0.f, _content->Size()[axis] - GetNode().Size()[axis]);
}

// With a `MaxOffset` of 400, an offset of 100 gives 0.75. A content that fits counts as at the
// top, which also avoids dividing by zero.
float ScrollView::NormalizedPosition() const { return MaxOffset() > 0 ? 1 - _offset / MaxOffset() : 1; }

void ScrollView::SetOffset(float offset) {
  _velocity = 0;
  MoveTo(std::clamp(offset, 0.f, MaxOffset()));
}

// Only the far end is enforced: a negative offset stays, so that a pull beyond the start can still
// spring back.
void ScrollView::Refit() { MoveTo(std::min(_offset, std::max(MaxOffset(), 0.f))); }

void ScrollView::SetScrollable(bool scrollable) {
  _isScrollable = scrollable;
  if (!scrollable) {
    _velocity = 0;
    _isDragged = false;
  }
  MarkMoving();
}

void ScrollView::OnPress() {
  _velocity = 0;
  MarkMoving();
}

void ScrollView::OnDisable() {
  _isDragged = false;
  MarkMoving();
}

void ScrollView::MoveTo(float offset) {
  // The content is placed at whole pixels from where it was, so that a window can move what it showed of it rather
  // than draw it afresh; the offset itself, which the glide and the callers see, is not rounded.
  const Vec2 scale = GetNode().WorldScale();
  const float pixels = GetNode().GetStage().PixelsPerUnit() * (_isHorizontal ? scale.x : scale.y);
  // At 2 pixels per unit an offset of 10.3 is 20.6 pixels, placed at 21, or 10.5 units.
  const float placed = pixels > 0 ? std::round(offset * pixels) / pixels : offset;
  if (_isHorizontal) {
    const float left = GetNode().LocalRect().min.x - placed;
    _content->SetLocalPosition({left - _content->LocalRect().min.x, _content->LocalPosition().y});
  } else {
    const float top = GetNode().LocalRect().max.y + placed;
    _content->SetLocalPosition({_content->LocalPosition().x, top - _content->LocalRect().max.y});
  }
  // The new offset is stored before `MarkMoving`, since `IsStill` reads it, and before listeners
  // run.
  const bool isMoved = std::exchange(_offset, offset) != offset;
  MarkMoving();
  if (isMoved) Scrolled.Raise();
}

bool ScrollView::IsStill() const {
  return !_isDragged && _velocity == 0 && _offset == std::clamp(_offset, 0.f, MaxOffset());
}

void ScrollView::OnLateUpdate() {
  if (_isDragged) return;
  const float elapsed = GetRuntime().DeltaTime(Clock::Unscaled);
  const float offset = _offset + _velocity * elapsed;
  // Negative before the start, positive past the end, 0 in between.
  const float excess = offset - std::clamp(offset, 0.f, MaxOffset());
  _velocity *= std::exp(-(excess == 0 ? Friction : 2 * SpringBack) * elapsed);
  if (std::abs(_velocity) < RestingSpeed) _velocity = 0;
  // An excess under 1 is dropped whole, because decay alone would never reach the end that
  // `IsStill` compares with exactly.
  MoveTo(offset - (std::abs(excess) < 1 ? excess : excess * (1 - std::exp(-SpringBack * elapsed))));
}

void ScrollView::OnDrag(Vec2, Vec2 delta) {
  _isDragged = true;
  const bool isBeyond = _offset < 0 || _offset > MaxOffset();
  MoveTo(_offset + Along(delta) * (isBeyond ? Overdrag : 1));
}

void ScrollView::OnDragEnd(Vec2 velocity) {
  _isDragged = false;
  _velocity = Along(velocity);
  MarkMoving();
}

void ScrollView::OnWheel(Vec2 notches) {
  if (!_isScrollable) return;
  // A glide from speed v covers about v / Friction, so one notch adds 540 to the speed and moves
  // about 180 units in all. A horizontal view also takes the vertical wheel when there is no
  // sideways motion.
  _velocity -= (_isHorizontal && notches.x != 0 ? -notches.x : notches.y) * PixelsPerNotch * Friction;
  MarkMoving();
}

}  // namespace Kelvo::Engine
