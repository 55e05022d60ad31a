#pragma once

#include <string>
#include <vector>

#include "engine/host/window_event.h"
#include "engine/input/hit_area.h"

namespace Kelvo::Engine {

// The one pointer and the keyboard. Events reach the topmost hit area at the start of the next frame.
class Input final : public Object {
 public:
  // From its start to where the pointer is now.
  struct Drag {
    Vec2 start;
    Vec2 position;
    // Since the last event.
    Vec2 delta;
  };

  Input();

  void Enqueue(WindowEvent event) { _queue.push_back(std::move(event)); }

  Vec2 Position() const { return _position; }
  bool IsDown() const { return _isDown; }
  // The topmost hit area at a point of the screen, or null.
  HitArea* HitTest(Vec2 position) const;

  // Where typing goes, if anywhere; the window opens the input method for it.
  Ref<Node> KeyboardFocus() const { return _keyboardFocus.Lock(); }
  void SetKeyboardFocus(Node* node) { _keyboardFocus = node; }

  // These are raised wherever the pointer is, before any hit area hears of it.
  Event<Vec2> PointerDown;
  Event<Vec2> PointerUp;
  // Down and up again soon, without a drag.
  Event<Vec2> Tapped;
  Event<Drag> DragBegan;
  Event<Drag> Dragged;
  // A drag ends with one of these two; a flick is a short, fast one.
  Event<Drag> DragEnded;
  Event<Drag> Flicked;

  Event<std::string> TextTyped;
  Event<std::string> TextComposed;
  Event<WindowEvents::Key> KeyPressed;

 private:
  void Dispatch();
  void Handle(const WindowEvents::PointerDown& event);
  void Handle(const WindowEvents::PointerMove& event);
  void Handle(const WindowEvents::PointerUp& event);
  void Handle(const WindowEvents::Wheel& event);
  void Handle(const WindowEvents::TextInput& event) { TextTyped.Raise(event.text); }
  void Handle(const WindowEvents::TextComposition& event) { TextComposed.Raise(event.text); }
  void Handle(WindowEvents::Key key) { KeyPressed.Raise(key); }
  // The events that are for the host.
  void Handle(const auto&) {}
  void BeginDrag();
  void Hover(HitArea* area);

  Inject<Stage> _stage{this};
  std::vector<WindowEvent> _queue;
  Weak<HitArea> _pressed;
  Weak<HitArea> _hovered;
  Weak<IDragHandler> _dragHandler;
  Weak<Node> _keyboardFocus;
  Vec2 _position{0, 0};
  Vec2 _pressPosition{0, 0};
  Vec2 _velocity{0, 0};
  double _pressTime = 0;
  bool _isDown = false;
  bool _isDragging = false;
};

}  // namespace Kelvo::Engine
