#pragma once

#include <map>
#include <span>
#include <vector>

#include "engine/scene/draw_order.h"

namespace Kelvo::Engine {

// Everything that can be seen: the roots of the open scenes. It runs the components' updates and finishes the
// destruction of nodes.
class Stage final : public Object {
 public:
  Stage();

  // A node that fills the screen, until it is destroyed. Later roots are drawn over earlier ones of equal order.
  Ref<Node> AddRoot(Scope& scope, std::string name);
  const std::vector<Ref<Node>>& Roots() const { return _roots; }
  // How many pixels of the surface that shows the screen one of its units spans, or 0 while none shows it.
  float PixelsPerUnit() const { return _pixelsPerUnit; }
  void SetPixelsPerUnit(float pixels) { _pixelsPerUnit = pixels; }

  // The visible graphics from back to front. Valid until the next call, or until a node changes.
  std::span<const DrawItem> SortGraphics() { return _drawOrder.Build(_roots); }

 private:
  friend class Component;
  friend class Node;

  Detail::Link& NodesOf(Scope& scope);
  void DestroyNodesOf(const Scope& scope);
  void StartUpdating(Component& component);
  void FinishLater(Ref<Node> node) { _destroyed.push_back(std::move(node)); }
  // Real seconds until a component's update next changes anything: a change that a frame of any length shows alike, or
  // else anything.
  double SecondsUntilUpdate(bool isChange) const;
  void Update();
  void LateUpdate();
  void FinishDestruction();

  std::vector<Ref<Node>> _roots;
  std::map<const Scope*, Detail::Link> _nodesByScope;
  std::vector<Ref<Component>> _updating;
  std::vector<Ref<Node>> _destroyed;
  bool _hasDestroyed = false;
  float _pixelsPerUnit = 0;
  DrawOrder _drawOrder;
};

}  // namespace Kelvo::Engine
