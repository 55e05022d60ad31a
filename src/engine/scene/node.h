#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Engine {

class Attributes;
class Component;
class Graphic;
class Stage;

// What `Node::SetParent` leaves unchanged: how the node looks on screen, or its own position, rotation and scale.
enum class Keep { WorldPose, LocalPose };

// One element of a scene: a rectangle with a transform, children and components.
//
// All scenes share one space, that of the screen, so a world position can be handed from any node to any other.
// A node lives until it or an ancestor is destroyed, or its scope closes. Without a parent it is active but unseen.
class Node final : public Object, private Detail::Link {
 public:
  explicit Node(std::string name = {});
  ~Node() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  // The names from the root down, joined by slashes.
  std::string Path() const;
  Stage& GetStage() const { return *_stage; }

  // The tree.

  Node* Parent() const { return _parent; }
  // A loop whose body changes the tree needs a copy.
  const std::vector<Ref<Node>>& Children() const { return _children; }
  // The node becomes the last child, and so is drawn last.
  void SetParent(Node* parent, Keep keep = Keep::WorldPose);
  void SetParent(Node& parent, Keep keep = Keep::WorldPose) { SetParent(&parent, keep); }
  Node& AddChild(std::string name = {});
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  // Also true for the node itself.
  bool IsUnder(const Node& ancestor) const;
  // The nearest descendant of that name; "A/B" is the nearest B below the nearest A. Null if there is none.
  Node* Find(std::string_view path);

  // Components.

  template <class T, class... Args>
  Ref<T> Add(Args&&... args) {
    Ref<T> component = Attach<T>(std::forward<Args>(args)...);
    Adopt(*component);
    return component;
  }
  // `T` may be a base class or an interface. `Get` throws where `TryGet` returns null.
  template <class T>
  T* TryGet() const {
    for (const Ref<Component>& component : _components) {
      if (T* found = dynamic_cast<T*>(component.Get())) return found;
    }
    return nullptr;
  }
  template <class T>
  T& Get() const {
    T* found = TryGet<T>();
    if (!found) ThrowMissing(TypeName<T>());
    return *found;
  }
  // On this node or the nearest ancestor that has one.
  template <class T>
  T* FindAbove() const {
    T* found = TryGet<T>();
    return found || !_parent ? found : _parent->FindAbove<T>();
  }
  // On this node and below it, depth first.
  template <class T>
  std::vector<Ref<T>> FindAll(bool includeInactive = false) const {
    std::vector<Ref<T>> found;
    for (const Ref<Component>& component : CollectComponents(includeInactive)) {
      if (Ref<T> match = component.template As<T>()) found.push_back(std::move(match));
    }
    return found;
  }

  // Life.

  bool IsActiveSelf() const { return _isActiveSelf; }
  // Whether the node and all its ancestors are active.
  bool IsActive() const { return _isActive; }
  void SetActive(bool active);
  // Disables the subtree at once; it leaves the tree at the end of the frame. Later writes are harmless.
  void Destroy();
  bool IsDestroyed() const { return IsRetired(); }
  // Raises `Released` throughout the subtree, as a pool does when it takes a view back.
  void Release();
  // The node is destroyed or returned to its pool; whatever animates it stops.
  Event<> Released;

  // The transform. Positions are those of the pivot; rotations are degrees, anticlockwise.

  // From the parent's pivot.
  Vec2 LocalPosition() const { return AnchorPoint() + _anchoredPosition; }
  void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
  // From the node's anchor in the parent's rectangle.
  Vec2 AnchoredPosition() const { return _anchoredPosition; }
  void SetAnchoredPosition(Vec2 position) { Change(_anchoredPosition, position); }
  Vec2 WorldPosition() const { return WorldTransform().origin; }
  void SetWorldPosition(Vec2 position);
  Vec2 Scale() const { return _scale; }
  void SetScale(Vec2 scale) { Change(_scale, scale); }
  void SetScale(float scale) { SetScale({scale, scale}); }
  Vec2 WorldScale() const { return _parent ? _parent->WorldScale() * _scale : _scale; }
  float Rotation() const { return _rotation; }
  void SetRotation(float degrees) { Change(_rotation, degrees); }
  float WorldRotation() const { return _parent ? _parent->WorldRotation() + _rotation : _rotation; }
  const Affine& WorldTransform() const;
  Vec2 ToWorld(Vec2 local) const { return WorldTransform().Apply(local); }
  Vec2 ToLocal(Vec2 world) const { return WorldTransform().Inverse().Apply(world); }

  // The rectangle. Anchors are fractions of the parent's rectangle; where they differ, the node stretches with it.

  Vec2 Size() const;
  void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }
  void SetWidth(float width) { SetSize({width, Size().y}); }
  void SetHeight(float height) { SetSize({Size().x, height}); }
  // The size beyond what the anchors span.
  Vec2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vec2 delta) { Change(_sizeDelta, delta); }
  Vec2 Pivot() const { return _pivot; }
  void SetPivot(Vec2 pivot) { Change(_pivot, pivot); }
  Vec2 AnchorMin() const { return _anchorMin; }
  Vec2 AnchorMax() const { return _anchorMax; }
  void SetAnchors(Vec2 min, Vec2 max);
  // The lower left corner from the lower anchor, and the upper right from the upper.
  Rect Offsets() const;
  void SetOffsets(const Rect& offsets);
  // Around the pivot.
  Rect LocalRect() const;
  Rect WorldRect() const { return WorldTransform().Apply(LocalRect()); }
  bool IgnoresLayout() const { return _ignoresLayout; }
  void SetIgnoresLayout(bool ignores) { _ignoresLayout = ignores; }

  // Drawing and hit-testing, which share one order. Each of these holds for the whole subtree.

  // Multiplies the alpha of every graphic. A transparent node still takes taps.
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  // An invisible node is neither drawn nor hit, but stays active.
  bool IsVisible() const { return _isVisible; }
  void SetVisible(bool visible) { _isVisible = visible; }
  // Taps pass through a node that is not interactive.
  bool IsInteractive() const { return _isInteractive; }
  void SetInteractive(bool interactive) { _isInteractive = interactive; }
  // Cuts off what lies outside the node's rectangle.
  bool Clips() const { return _clips; }
  void SetClips(bool clips) { _clips = clips; }
  // Whether it moves as one inside the clipping above it, as a scrolled list's content does: what it draws may then be
  // kept as one picture while it moves.
  bool IsScrolled() const { return _isScrolled; }
  void SetScrolled(bool scrolled) { _isScrolled = scrolled; }
  // Whether such a node is moving now, as a list that is dragged or glides on: the new glyphs of its texts are then
  // drawn in the frame that shows them, rather than holding that frame while they are drawn a few a frame.
  bool IsMoving() const { return _isMoving; }
  void SetMoving(bool moving) { _isMoving = moving; }
  // Nodes are drawn in tree order. With a sorting order the subtree becomes a group, which is placed as one item among
  // the members of the nearest group above it; members without an order count as 0.
  std::optional<int> SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(std::optional<int> order) { _sortingOrder = order; }
  // With a layer the subtree becomes a group that is placed among the outermost ones, whatever groups lie above it.
  std::optional<int> Layer() const { return _layer; }
  void SetLayer(std::optional<int> layer) { _layer = layer; }

 private:
  friend class Component;
  friend class DrawOrder;
  friend class Stage;
  friend class Templates;

  template <class T, class... Args>
  Ref<T> Attach(Args&&... args) {
    const Attachment attachment(*this);
    return Make<T>(std::forward<Args>(args)...);
  }
  // Tells the `Component` constructor which node it joins.
  struct Attachment {
    explicit Attachment(Node& node);
    ~Attachment();
    static Node& Take();
  };

  template <class T>
  void Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

  void Configure(const Attributes& attributes);
  void Enlist(Component& component);
  void Adopt(Component& component);
  [[noreturn]] void ThrowMissing(std::string_view type) const;
  std::vector<Ref<Component>> CollectComponents(bool includeInactive) const;
  void CollectSubtree(std::vector<Ref<Node>>& nodes, bool includeInactive) const;
  void RefreshActivity();
  void PropagateActivity(std::vector<Ref<Component>>& changed);
  void Detach();
  void FinishDestruction();
  void Invalidate();
  Vec2 AnchorPoint() const;
  Vec2 AnchorSpan() const;

  std::string _name;
  Stage* _stage;
  Node* _parent = nullptr;
  std::vector<Ref<Node>> _children;
  std::vector<Ref<Component>> _components;
  std::vector<Graphic*> _graphics;

  Vec2 _anchoredPosition{0, 0};
  Vec2 _sizeDelta{0, 0};
  Vec2 _anchorMin{0.5f, 0.5f};
  Vec2 _anchorMax{0.5f, 0.5f};
  Vec2 _pivot{0.5f, 0.5f};
  Vec2 _scale{1, 1};
  float _rotation = 0;
  float _alpha = 1;
  std::optional<int> _sortingOrder;
  std::optional<int> _layer;

  mutable Affine _world;
  // Implies that every descendant's is stale too.
  mutable bool _isWorldStale = true;
  bool _isActiveSelf = true;
  bool _isActive = true;
  bool _isVisible = true;
  bool _isInteractive = true;
  bool _clips = false;
  bool _isScrolled = false;
  bool _isMoving = false;
  bool _ignoresLayout = false;
};

}  // namespace Kelvo::Engine
