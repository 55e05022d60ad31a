/*
 * Turns the window events queued since the last frame into presses, clicks, taps, drags and
 * flicks. Dispatch empties the queue as a frame starts and passes each event to its Handle
 * overload. A press belongs to the area where it began until it is released, or until it moves far
 * enough for a drag handler on or above that area to take it over.
 */
#include "engine/input/input.h"

#include <limits>

#include "engine/runtime/runtime.h"
#include "engine/scene/stage.h"

namespace Kelvo::Engine {
namespace {

constexpr float DragThreshold = 24;
constexpr float LongestTapSeconds = 0.5f;
constexpr float LongestFlickSeconds = 0.3f;
constexpr float ShortestFlick = 100;
// The share of each frame's movement in the velocity that a drag ends with.
constexpr float VelocitySmoothing = 0.4f;

// A handler that declines is passed over, so an outer one can still take the drag.
IDragHandler* DragHandlerAbove(const HitArea* area) {
  for (const Node* node = area ? &area->GetNode() : nullptr; node; node = node->Parent()) {
    IDragHandler* handler = node->TryGet<IDragHandler>();
    if (handler && handler->AcceptsDrag()) return handler;
  }
  return nullptr;
}

}  // namespace

bool HitArea::Contains(Vec2 screenPosition) const {
  const Rect rect = GetNode().LocalRect();
  // A node scaled to nothing has no inverse for ToLocal, so it is never hit. The margin is added
  // in the node's own space: 10 at a scale of 2 reaches 20 pixels on screen.
  return GetNode().WorldTransform().Determinant() != 0 &&
         Rect{rect.min - _margin, rect.max + _margin}.Contains(GetNode().ToLocal(screenPosition));
}

Input::Input() {
  GetRuntime().FrameStarting.Subscribe(this, &Input::Dispatch);
  GetRuntime().WatchDue(*this, [this] { return _queue.empty() ? std::numeric_limits<double>::infinity() : 0; });
}

HitArea* Input::HitTest(Vec2 position) const {
  if (!Rect::Screen().Contains(position)) return nullptr;
  const std::span<const DrawItem> items = _stage->SortGraphics();
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    auto* area = dynamic_cast<HitArea*>(item->graphic);
    const DrawState& state = item->state;
    if (area && state.isInteractive && (!state.scissor || state.scissor->Contains(position)) &&
        area->Contains(position)) {
      return area;
    }
  }
  return nullptr;
}

void Input::Dispatch() {
  const Vec2 before = _position;
  const bool wasDown = _isDown;
  // Events that a handler enqueues land in the new queue and wait for the next frame.
  for (const WindowEvent& event : std::exchange(_queue, {})) {
    Console::Guard([&] { std::visit([this](const auto& details) { Handle(details); }, event); });
  }
  const float elapsed = GetRuntime().DeltaTime(Clock::Unscaled);
  // At a steady 1000 pixels a second from rest this gives 400, then 640. A release is handled in
  // the loop above, so OnDragEnd gets the value from before this step.
  if (wasDown && elapsed > 0) _velocity = Lerp(_velocity, (_position - before) / elapsed, VelocitySmoothing);
}

void Input::Handle(const WindowEvents::PointerDown& event) {
  // A second press without a release ends the first where the pointer was last seen.
  if (_isDown) Handle(WindowEvents::PointerUp{_position});
  _isDown = true;
  _isDragging = false;
  _position = _pressPosition = event.position;
  _velocity = {0, 0};
  _pressTime = GetRuntime().Time(Clock::Unscaled);

  const Ref<HitArea> area = HitTest(_position);
  _pressed = _hovered = area;
  PointerDown.Raise(_position);
  if (area && area->IsActiveAndEnabled()) area->OnPress();
}

void Input::Handle(const WindowEvents::PointerMove& event) {
  const Vec2 delta = event.position - std::exchange(_position, event.position);
  if (!_isDown) return;
  if (!_isDragging && glm::distance(_position, _pressPosition) > DragThreshold) BeginDrag();
  if (_isDragging) Dragged.Raise({_pressPosition, _position, delta});
  if (_dragHandler) {
    _dragHandler->OnDrag(_position, delta);
  } else {
    Hover(HitTest(_position));
  }
}

void Input::BeginDrag() {
  _isDragging = true;
  DragBegan.Raise({_pressPosition, _position, _position - _pressPosition});
  const Ref<HitArea> pressed = _pressed.Lock();
  _dragHandler = DragHandlerAbove(pressed.Get());
  if (!_dragHandler) return;
  // Cleared so that letting go later no longer clicks the area. The local copy is not null here,
  // as a null area finds no handler.
  _pressed = nullptr;
  Hover(nullptr);
  pressed->Released.Raise(false);
}

void Input::Hover(HitArea* area) {
  if (_hovered == area) return;
  if (const Ref<HitArea> former = std::exchange(_hovered, area).Lock()) former->Exited.Raise();
  if (_hovered) _hovered->Entered.Raise();
}

void Input::Handle(const WindowEvents::PointerUp& event) {
  if (!std::exchange(_isDown, false)) return;
  _position = event.position;
  _hovered = nullptr;
  const Ref<HitArea> pressed = std::exchange(_pressed, nullptr).Lock();
  // Settled before any subscriber of the release runs and can move the area.
  const bool isOver = pressed && pressed == HitTest(_position);

  PointerUp.Raise(_position);
  const double held = GetRuntime().Time(Clock::Unscaled) - _pressTime;
  if (_isDragging) {
    // 120 pixels in 0.2 seconds make a flick, in 0.4 seconds a plain end of a drag.
    const bool isFlick = held <= LongestFlickSeconds && glm::distance(_position, _pressPosition) >= ShortestFlick;
    (isFlick ? Flicked : DragEnded).Raise({_pressPosition, _position, {0, 0}});
  } else if (held <= LongestTapSeconds) {
    Tapped.Raise(_position);
  }

  if (const Ref<IDragHandler> handler = std::exchange(_dragHandler, nullptr).Lock()) handler->OnDragEnd(_velocity);
  if (pressed) pressed->Released.Raise(isOver);
  // A click has no time limit: a press held for 2 seconds still clicks, though it raised no
  // Tapped.
  if (isOver && pressed->IsActiveAndEnabled()) pressed->OnClick();
}

void Input::Handle(const WindowEvents::Wheel& event) {
  if (IDragHandler* handler = DragHandlerAbove(HitTest(event.position))) handler->OnWheel(event.notches);
}

}  // namespace Kelvo::Engine
