/*
 * Keeps the scene tree and what follows from it: activity, world transforms, rectangles and the
 * lives of nodes and components. A parent owns its children through references, while a child
 * points back without owning. Changes of activity are first spread through the subtree and only
 * then reported to components, whereas world transforms are merely marked stale and recomputed
 * when read. Destruction has two steps: Destroy disables and retires the subtree at once, and
 * FinishDestruction later runs the last hooks and takes the node out of the tree.
 */
#include "engine/scene/node.h"

#include <fmt/format.h>

#include "engine/runtime/scope.h"
#include "engine/scene/attributes.h"
#include "engine/scene/graphic.h"
#include "engine/scene/stage.h"
#include "engine/scene/tree_search.h"

namespace Kelvo::Engine {
namespace {

// Set only between the start of an `Add` and the `Component` constructor that it leads to.
thread_local Node* attachingNode = nullptr;

float DivideOr(float value, float divisor, float fallback) { return divisor == 0 ? fallback : value / divisor; }

}  // namespace

Node::Attachment::Attachment(Node& node) { attachingNode = &node; }
// Clears the pointer even if construction threw before the Component constructor took it.
Node::Attachment::~Attachment() { attachingNode = nullptr; }

Node& Node::Attachment::Take() {
  if (!attachingNode) throw std::logic_error("A Component must be created with Node::Add or from a template.");
  // Taken only once, so a second component constructed directly inside the first one's constructor
  // throws instead of joining this node.
  return *std::exchange(attachingNode, nullptr);
}

Node::Node(std::string name) : _name(std::move(name)), _stage(&GetScope().Resolve<Stage>()) {
  if (!GetScope().IsOpen()) throw Cancelled();
  _stage->NodesOf(GetScope()).Append(*this);
}

Node::~Node() {
  // A child may outlive its parent through a reference held elsewhere, and must not keep a
  // dangling pointer.
  for (const Ref<Node>& child : _children) child->_parent = nullptr;
}

void Node::Configure(const Attributes& attributes) {
  _anchorMin = _anchorMax = attributes.GetPlace("anchor");
  _pivot = attributes.GetPlace("pivot");
  _anchoredPosition = attributes.GetVec2("at");
  _sizeDelta = attributes.GetVec2("size");

  const std::string stretch = attributes.GetText("stretch");
  if (!stretch.empty() && stretch != "x" && stretch != "y" && stretch != "both") {
    attributes.Fail("stretch needs x, y or both");
  }
  std::vector<float> margin = attributes.GetNumbers("margin");
  if (margin.size() == 3 || margin.size() > 4) attributes.Fail("margin needs one, two or four numbers");
  if (margin.empty()) margin.push_back(0);
  // The sides are left, top, right and bottom, and shorter lists repeat: "10 20" gives 10 left and
  // right, 20 top and bottom.
  const auto marginAt = [&](size_t side) { return margin[side % margin.size()]; };
  const Vec2 low(marginAt(0), marginAt(3));
  const Vec2 high(marginAt(2), marginAt(1));
  for (const int axis : {0, 1}) {
    if (stretch != "both" && stretch != (axis == 0 ? "x" : "y")) continue;
    _anchorMin[axis] = 0;
    _anchorMax[axis] = 1;
    // With margins of 10 left and 30 right and a pivot of 0.5, the size delta is -40 and the
    // position shifts by 10 - 20 = -10. In a parent 200 wide the node is then 160 wide and reaches
    // from 10 to 170.
    _sizeDelta[axis] = -low[axis] - high[axis];
    _anchoredPosition[axis] += low[axis] + _sizeDelta[axis] * _pivot[axis];
  }

  _scale = attributes.GetVec2("scale", {1, 1});
  _rotation = attributes.GetFloat("rotation");
  _alpha = attributes.GetFloat("alpha", 1);
  _isActiveSelf = attributes.GetBool("active", true);
  _isVisible = attributes.GetBool("visible", true);
  _isInteractive = attributes.GetBool("interactive", true);
  _clips = attributes.GetBool("clips");
  _ignoresLayout = attributes.GetBool("ignore-layout");
  // Set only if present, because an order of 0 still makes the subtree a group, while no order
  // does not.
  if (attributes.Has("order")) _sortingOrder = attributes.GetInt("order");
  if (attributes.Has("layer")) _layer = attributes.GetInt("layer");
}

std::string Node::Path() const { return _parent ? _parent->Path() + "/" + _name : _name; }

void Node::SetParent(Node* parent, Keep keep) {
  if (IsDestroyed() || parent == _parent) return;
  if (parent && parent->IsUnder(*this)) throw std::logic_error(fmt::format("{} cannot go below itself.", Path()));

  // Keeps the node alive while Detach drops the old parent's reference.
  const Ref<Node> self(this);
  // All of these depend on the old parent, so they are read before Detach.
  const Vec2 position = WorldPosition();
  const Vec2 scale = WorldScale();
  const Vec2 size = Size();
  const float rotation = WorldRotation();
  Detach();
  _parent = parent;
  if (parent) parent->_children.push_back(self);
  if (keep == Keep::WorldPose) {
    const Vec2 parentScale = parent ? parent->WorldScale() : Vec2(1, 1);
    // Where the new parent's scale is 0 no local scale can restore the old look, so the node keeps
    // its own.
    _scale = {DivideOr(scale.x, parentScale.x, _scale.x), DivideOr(scale.y, parentScale.y, _scale.y)};
    _rotation = rotation - (parent ? parent->WorldRotation() : 0);
    SetSize(size);
    SetWorldPosition(position);
  }
  // Needed even when the local pose is kept, since the parent's transform is part of the world
  // transform.
  Invalidate();
  // The parent's Destroy has already gathered its subtree, so a node that arrives later has to be
  // destroyed by itself.
  if (parent && parent->IsDestroyed()) return Destroy();
  RefreshActivity();
}

void Node::Detach() {
  if (Node* parent = std::exchange(_parent, nullptr)) std::erase(parent->_children, this);
}

Node& Node::AddChild(std::string name) {
  const Ref<Node> child = Make<Node>(std::move(name));
  child->SetParent(this, Keep::LocalPose);
  return *child;
}

void Node::SetSiblingIndex(int index) {
  if (!_parent) return;
  const Ref<Node> self(this);
  auto& siblings = _parent->_children;
  std::erase(siblings, self);
  // The index counts the siblings without this node: moving A to 1 in A, B, C gives B, A, C.
  // Indices out of range go to the nearest end.
  siblings.insert(siblings.begin() + std::clamp<ptrdiff_t>(index, 0, std::ssize(siblings)), self);
}

void Node::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

bool Node::IsUnder(const Node& ancestor) const { return this == &ancestor || (_parent && _parent->IsUnder(ancestor)); }

Node* Node::Find(std::string_view path) {
  return FindByPath(
      this, path, [](Node* node) -> std::string_view { return node->_name; },
      [](Node* node, std::vector<Node*>& queue) {
        for (const Ref<Node>& child : node->_children) queue.push_back(child.Get());
      });
}

void Node::Enlist(Component& component) {
  _components.emplace_back(&component);
  // These pointers own nothing; the entry in `_components` keeps the graphic alive.
  if (auto* graphic = dynamic_cast<Graphic*>(&component)) _graphics.push_back(graphic);
}

void Node::Adopt(Component& component) {
  if (IsDestroyed()) return component.Retire();
  // Bound before it is enlisted, so that a missing child throws without leaving the component on
  // the node. Waking must come before RefreshEnabled, which does nothing for a component that has
  // not woken.
  component.BindChildren();
  Enlist(component);
  component.Wake();
  component.RefreshEnabled();
}

void Node::ThrowMissing(std::string_view type) const {
  throw std::logic_error(fmt::format("Node {} has no {}.", Path(), type));
}

std::vector<Ref<Component>> Node::CollectComponents(bool includeInactive) const {
  std::vector<Ref<Node>> nodes;
  CollectSubtree(nodes, includeInactive);
  std::vector<Ref<Component>> components;
  for (const Ref<Node>& node : nodes) {
    components.insert(components.end(), node->_components.begin(), node->_components.end());
  }
  return components;
}

void Node::CollectSubtree(std::vector<Ref<Node>>& nodes, bool includeInactive) const {
  // Only flags from the starting node down are tested, so inactive ancestors do not matter.
  // Destroyed nodes are left out even when inactive ones are wanted.
  if (IsDestroyed() || (!includeInactive && !_isActiveSelf)) return;
  nodes.emplace_back(const_cast<Node*>(this));
  for (const Ref<Node>& child : _children) child->CollectSubtree(nodes, includeInactive);
}

void Node::SetActive(bool active) {
  if (IsDestroyed() || _isActiveSelf == active) return;
  _isActiveSelf = active;
  RefreshActivity();
}

void Node::RefreshActivity() {
  // The whole subtree knows its new state before any hook runs, and all wake before any is enabled.
  std::vector<Ref<Component>> changed;
  PropagateActivity(changed);
  // Each call checks the node's activity again, so if a hook switches the node off, the components
  // still to come neither wake nor start.
  for (const Ref<Component>& component : changed) component->Wake();
  for (const Ref<Component>& component : changed) component->RefreshEnabled();
}

void Node::PropagateActivity(std::vector<Ref<Component>>& changed) {
  const bool active = _isActiveSelf && (!_parent || _parent->_isActive);
  // Activity below depends only on this value and on flags that have not changed, so the subtree
  // can be skipped: hiding a parent does not touch what lies below an already inactive child.
  if (active == _isActive) return;
  _isActive = active;
  changed.insert(changed.end(), _components.begin(), _components.end());
  for (const Ref<Node>& child : _children) child->PropagateActivity(changed);
}

void Node::Destroy() {
  const Ref<Node> self(this);
  // Done before anything is retired, because SetActive ignores destroyed nodes and OnDisable would
  // not run. On a second call this returns at once and the collection below is empty.
  SetActive(false);

  std::vector<Ref<Node>> nodes;
  CollectSubtree(nodes, true);
  for (const Ref<Node>& node : nodes) {
    node->Retire();
    node->Unlink();
    for (const Ref<Component>& component : node->_components) component->Retire();
    _stage->FinishLater(node);
  }
  // Raised only when the whole subtree is retired, so a handler finds every node of it destroyed.
  for (const Ref<Node>& node : nodes) node->Released.Raise();
}

void Node::FinishDestruction() {
  // Cleared first, as the pointers would dangle once the components are released.
  _graphics.clear();
  // Iterates over a copy, which holds the components while their hooks run.
  for (const Ref<Component>& component : std::vector(_components)) component->FinishDestruction();
  _components.clear();
  Detach();
}

void Node::Release() {
  std::vector<Ref<Node>> nodes;
  CollectSubtree(nodes, true);
  for (const Ref<Node>& node : nodes) node->Released.Raise();
}

void Node::Invalidate() {
  // A stale node has only stale descendants, so the walk can stop here. Repeated moves between two
  // reads thus cost little.
  if (std::exchange(_isWorldStale, true)) return;
  for (const Ref<Node>& child : _children) child->Invalidate();
}

const Affine& Node::WorldTransform() const {
  if (_isWorldStale) {
    const Affine local = Affine::From(LocalPosition(), _rotation, _scale);
    // Refreshes stale ancestors first, which keeps the rule that nothing below a stale node is
    // fresh.
    _world = _parent ? _parent->WorldTransform() * local : local;
    _isWorldStale = false;
  }
  return _world;
}

void Node::SetWorldPosition(Vec2 position) { SetLocalPosition(_parent ? _parent->ToLocal(position) : position); }

Vec2 Node::AnchorPoint() const {
  if (!_parent) return {0, 0};
  // The node's pivot picks a point between the anchors, measured from the parent's pivot. With
  // both anchors at 0 and a parent of 200 by 100 whose pivot is 0.5, the result is (-100, -50). A
  // zero fraction avoids asking for the parent's size, which may lead further up the tree.
  const Vec2 fraction = _anchorMin + (_anchorMax - _anchorMin) * _pivot - _parent->_pivot;
  return fraction == Vec2(0, 0) ? fraction : fraction * _parent->Size();
}

Vec2 Node::AnchorSpan() const { return _parent ? (_anchorMax - _anchorMin) * _parent->Size() : Vec2(0, 0); }

// Equal anchors span nothing, so the parent need not be asked.
Vec2 Node::Size() const { return _anchorMin == _anchorMax ? _sizeDelta : AnchorSpan() + _sizeDelta; }

void Node::SetAnchors(Vec2 min, Vec2 max) {
  Change(_anchorMin, min);
  Change(_anchorMax, max);
}

Rect Node::Offsets() const {
  const Vec2 min = _anchoredPosition - _sizeDelta * _pivot;
  return {min, min + _sizeDelta};
}

void Node::SetOffsets(const Rect& offsets) {
  // The size comes first, because the position is worked out from the new delta: offsets from 10
  // to 110 with a pivot of 0.5 give a delta of 100 and a position of 60.
  SetSizeDelta(offsets.Size());
  SetAnchoredPosition(offsets.min + _sizeDelta * _pivot);
}

Rect Node::LocalRect() const {
  const Vec2 size = Size();
  const Vec2 min(-size.x * _pivot.x, -size.y * _pivot.y);
  return {min, {min.x + size.x, min.y + size.y}};
}

}  // namespace Kelvo::Engine
