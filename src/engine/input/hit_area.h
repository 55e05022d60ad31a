#pragma once

#include "engine/scene/graphic.h"

namespace Kelvo::Engine {

// Makes the node's rectangle take the pointer, and so shields whatever is drawn beneath it. Nothing else is ever hit:
// taps pass through images and texts.
//
// Attribute: hit-margin (pixels added on every side).
class HitArea : public Graphic {
 public:
  bool Contains(Vec2 screenPosition) const;
  // Whether a tap on the area would do something, as far as the area itself knows.
  virtual bool IsInteractable() const { return true; }
  void Draw(DrawList&, const DrawState&) final {}

  Event<> Pressed;
  // Goes to the area that was pressed, wherever the pointer is now, with whether it is still over this area.
  Event<bool> Released;
  // Pressed and released here, and not dragged away by a scroll view.
  Event<> Clicked;
  // The pointer comes and goes while it is down.
  Event<> Entered;
  Event<> Exited;

 protected:
  friend class Input;

  void Configure(const Attributes& attributes) override { _margin = attributes.GetFloat("hit-margin"); }
  virtual void OnPress() { Pressed.Raise(); }
  virtual void OnClick() { Clicked.Raise(); }

 private:
  float _margin = 0;
};

// A component that takes over drags and the mouse wheel from the hit areas on and below its node.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual bool AcceptsDrag() const = 0;
  virtual void OnDrag(Vec2 position, Vec2 delta) = 0;
  // In pixels a second.
  virtual void OnDragEnd(Vec2 /*velocity*/) {}
  virtual void OnWheel(Vec2 /*notches*/) {}
};

}  // namespace Kelvo::Engine
