/*
 * Flattens the node trees into one list of graphics, each with the state inherited on the way
 * down. Gather walks a group and lists its members, and Emit sorts them and writes out their
 * graphics, calling itself for nested groups. Layers met on the way are queued rather than drawn
 * in place, and Build sorts their ranges at the end.
 */
#include "engine/scene/draw_order.h"

#include <algorithm>
#include <tuple>

namespace Kelvo::Engine {

std::span<const DrawItem> DrawOrder::Build(std::span<const Ref<Node>> roots) {
  _layers.clear();
  _unsorted.clear();
  _items.clear();

  size_t next = 0;
  for (const Ref<Node>& root : roots) {
    if (!root->_isActive || !root->_isVisible) continue;
    const std::optional<int> order = root->_layer ? root->_layer : root->_sortingOrder;
    _layers.push_back({order.value_or(0), root.Get(), {}, !order});
    // Emitting one layer finds the layers inside it.
    for (; next < _layers.size(); ++next) {
      // Copied, because Emit may append to `_layers` and move its elements.
      const Layer layer = _layers[next];
      _layers[next].first = _unsorted.size();
      Emit(*layer.node, layer.state, layer.isOpen);
      _layers[next].end = _unsorted.size();
    }
  }

  // Layers of equal order keep the order in which they were emitted.
  std::ranges::sort(_layers, {}, [](const Layer& layer) { return std::pair(layer.order, layer.first); });
  for (const Layer& layer : _layers) {
    _items.insert(_items.end(), _unsorted.begin() + layer.first, _unsorted.begin() + layer.end);
  }
  return _items;
}

void DrawOrder::ForEachGraphic(const Node& head, const Node* leftOut,
                               const std::function<void(const Graphic&)>& visit) {
  if (&head == leftOut || head.IsDestroyed()) return;
  for (const Graphic* graphic : head._graphics) {
    if (graphic->IsEnabled()) visit(*graphic);
  }
  for (const Ref<Node>& child : head._children) {
    if (child->_isActiveSelf && child->_isVisible) ForEachGraphic(*child, leftOut, visit);
  }
}

void DrawOrder::Gather(Node& node, DrawState state, bool isOpen) {
  state.alpha *= std::clamp(node._alpha, 0.f, 1.f);
  state.isInteractive &= node._isInteractive;
  if (node._clips) {
    state.scissor = state.scissor ? state.scissor->Intersection(node.WorldRect()) : node.WorldRect();
    if (state.reach) state.reach = state.reach->Intersection(node.WorldRect());
  }
  if (node._isScrolled) {
    state.scrolled = &node;
    state.scrolledWindow = state.scissor.value_or(Rect::Screen());
    state.reach = ReachOf(state.scrolledWindow.Intersection(Rect::Screen()));
  }
  // Pushed before the mask is looked for, so a mask affects the nodes below but not its own node's
  // graphics. The order is 0, so a child group of order -1 is drawn behind these graphics.
  if (!node._graphics.empty()) _members.push_back({0, _members.size(), &node, state, false});
  for (const Graphic* graphic : node._graphics) {
    if (graphic->IsMask() && graphic->IsEnabled()) state.mask = graphic;
  }

  for (const Ref<Node>& reference : node._children) {
    Node& child = *reference;
    if (!child._isActive || !child._isVisible) continue;
    if (child._layer || (isOpen && child._sortingOrder)) {
      _layers.push_back({child._layer ? *child._layer : *child._sortingOrder, &child, state, false});
    } else if (child._sortingOrder) {
      // The group gets the state from above it; its own alpha and clipping are applied once, when
      // Emit gathers it.
      _members.push_back({*child._sortingOrder, _members.size(), &child, state, true});
    } else {
      Gather(child, state, isOpen);
    }
  }
}

void DrawOrder::Emit(Node& head, const DrawState& inherited, bool isOpen) {
  // `_members` is a stack: this group's lie on top of those of the groups around it.
  const size_t first = _members.size();
  Gather(head, inherited, isOpen);
  const size_t end = _members.size();
  const auto isBefore = [](const Member& left, const Member& right) {
    // The sequence is the position at which a member was pushed, so it settles ties in tree order:
    // orders 0, 1, 0 become first, third, second.
    return left.order != right.order ? left.order < right.order : left.sequence < right.sequence;
  };
  if (!std::is_sorted(_members.begin() + first, _members.end(), isBefore)) {
    std::sort(_members.begin() + first, _members.end(), isBefore);
  }

  for (size_t index = first; index < end; ++index) {
    // Copied, because a nested Emit pushes onto the same stack and may reallocate it.
    const Member member = _members[index];
    if (member.isGroup) {
      Emit(*member.node, member.state, false);
      continue;
    }
    for (Graphic* graphic : member.node->_graphics) {
      if (graphic->IsEnabled() && !graphic->IsMask()) _unsorted.push_back({graphic, member.state});
    }
  }
  _members.resize(first);
}

}  // namespace Kelvo::Engine
