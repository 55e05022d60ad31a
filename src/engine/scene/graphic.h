#pragma once

#include "engine/scene/component.h"

namespace Kelvo::Engine {

class DrawList;
class Texture;

// What a scrolled node's content draws is listed this share of its window's height beyond each of the window's ends,
// so that a renderer can draw it ahead of the scroll. A recycling list makes views for the items that lie this far
// beyond its window too, so that its next items are drawn ahead with the rows that hold them.
constexpr float ScrolledReach = 0.5f;

// The window of a scrolled node grown by its reach.
constexpr Rect ReachOf(const Rect& window) {
  const float beyond = (window.max.y - window.min.y) * ScrolledReach;
  return {{window.min.x, window.min.y - beyond}, {window.max.x, window.max.y + beyond}};
}

// What a graphic inherits from the nodes above it.
struct DrawState {
  // The product of their alphas and of the node's own.
  float alpha = 1;
  // The common part of their clipping rectangles, on the screen.
  std::optional<Rect> scissor;
  // The nearest mask above.
  const Graphic* mask = nullptr;
  // The nearest node above that moves within its window as one, as a scrolled list's content does, and that window.
  const Node* scrolled = nullptr;
  Rect scrolledWindow;
  // Below such a node: the scissor as it would be were the window taller by its reach at each end (see ScrolledReach).
  std::optional<Rect> reach;
  bool isInteractive = true;
};

// A component with a place in the draw order: something seen, or something touched.
class Graphic : public Component {
 public:
  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  float Alpha() const { return _color.a; }
  void SetAlpha(float alpha) { _color.a = alpha; }

  // A mask is not drawn itself; the nodes below it show only where it is opaque.
  virtual bool IsMask() const { return false; }
  // What a layout gives a node that has no size of its own.
  virtual Vec2 PreferredSize() { return {0, 0}; }
  // The list's clipping is set already.
  virtual void Draw(DrawList& list, const DrawState& state) = 0;
  // The textures that drawing it may sample, whatever its alpha, so that they can be made ready before it shows.
  virtual void AddTextures(std::vector<std::shared_ptr<Texture>>& /*textures*/) const {}

 protected:
  // Reads `color`.
  void Configure(const Attributes& attributes) override { _color = attributes.GetColor("color", _color); }

 private:
  Color _color;
};

}  // namespace Kelvo::Engine
