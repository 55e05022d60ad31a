#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/scene/attributes.h"
#include "engine/scene/node.h"

namespace Kelvo::Engine {

namespace Detail {

// A node that a component needs by name, found once its template has been built.
class ChildBinding {
 public:
  ChildBinding(Component* owner, const char* path);
  ChildBinding(const ChildBinding&) = delete;

 protected:
  ~ChildBinding() = default;

 private:
  friend class Engine::Component;

  // Returns what the node lacks, if anything. The node is null if there is none of that name.
  virtual std::string_view Bind(Node* node) = 0;

  const char* _path;
  ChildBinding* _next;
};

template <class T>
T* PartOf(Node& node) {
  if constexpr (std::is_same_v<T, Node>) {
    return &node;
  } else {
    return node.TryGet<T>();
  }
}

}  // namespace Detail

// When the updates of a component that is not still next change anything, in seconds of the scaled clock.
struct UpdateDue {
  float seconds = 0;
  // Whether what changes then is one change that a frame of any length shows alike, such as a clip's next pose, so
  // that the frame may come just then; else what starts then runs in frames of the usual length.
  bool isChange = false;
};

// A behaviour on a node; every view is one. Its hooks run in the order in which they are declared here.
// A failure in a hook other than `Configure` is reported and does not reach the caller.
class Component : public Object {
 public:
  Node& GetNode() const { return *_node; }
  // Shorthands for the node's own.
  void SetActive(bool active) { _node->SetActive(active); }
  bool IsDestroyed() const { return IsRetired(); }

  // A disabled component gets no updates, and a disabled graphic is neither drawn nor hit; the node stays active.
  bool IsEnabled() const { return _isEnabled; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return _isRunning; }

 protected:
  Component();

  // Reads the template's attributes. The subtree exists and every `Child` is bound, and the components below are
  // configured; services must not be used yet.
  virtual void Configure(const Attributes&) {}
  // Once, when the node is first active.
  virtual void OnAwake() {}
  virtual void OnEnable() {}
  // Once, before the first update.
  virtual void OnStart() {}
  virtual void OnUpdate() { _hasUpdate = false; }
  virtual void OnLateUpdate() { _hasLateUpdate = false; }
  // Whether its updates would change nothing until something else does, so that no frame need run for it.
  virtual bool IsStill() const { return false; }
  // For one that is not still: when its updates next change anything; the next frame unless it knows better.
  virtual UpdateDue NextUpdate() const { return {}; }
  virtual void OnDisable() {}
  // At the end of the frame in which the node is destroyed, if it has ever been awake.
  virtual void OnDestroy() {}

  // Calls back now and then every `seconds`, until stopped or until the component is disabled.
  Timer Repeat(float seconds, std::function<void()> callback, Clock clock = Clock::Scaled);

 private:
  friend class Detail::ChildBinding;
  friend class Node;
  friend class Stage;
  friend class Templates;

  void BindChildren();
  void Wake();
  void RefreshEnabled();
  void FinishDestruction();

  Ref<Node> _node;
  Detail::ChildBinding* _bindings = nullptr;
  std::vector<Timer> _repeating;
  bool _isEnabled = true;
  bool _isAwake = false;
  bool _isRunning = false;
  bool _hasStarted = false;
  bool _hasUpdate = true;
  bool _hasLateUpdate = true;
  bool _isInUpdateList = false;
};

enum class Presence { Required, Optional };

// A node below the owner's, or a component of it: `Child<Text> _title{this, "Title"};`, `Child<Node> _glow{this,
// "Heart/Glow"};`. Without a name it is the owner's own node. A template that lacks it fails to load.
template <class T>
class Child final : private Detail::ChildBinding {
 public:
  explicit Child(Component* owner, const char* path = "", Presence presence = Presence::Required)
      : ChildBinding(owner, path), _presence(presence) {}

  explicit operator bool() const { return bool(_target); }
  T* Get() const { return _target.Get(); }
  T* operator->() const { return _target.operator->(); }
  T& operator*() const { return *_target; }

 private:
  std::string_view Bind(Node* node) override {
    if (node) _target = Detail::PartOf<T>(*node);
    return _target || _presence == Presence::Optional ? std::string_view() : TypeName<T>();
  }

  Ref<T> _target;
  Presence _presence;
};

// The direct children of a named node that are or have a `T`, in order: `Children<SlotView> _slots{this, "Slots"};`.
template <class T>
class Children final : private Detail::ChildBinding {
 public:
  explicit Children(Component* owner, const char* path = "") : ChildBinding(owner, path) {}

  int Count() const { return static_cast<int>(_targets.size()); }
  // Throws beyond the end.
  T& operator[](size_t index) const { return *_targets.at(index); }
  auto begin() const { return _targets.begin(); }
  auto end() const { return _targets.end(); }

 private:
  std::string_view Bind(Node* node) override {
    if (!node) return TypeName<Node>();
    for (const Ref<Node>& child : node->Children()) {
      if (T* target = Detail::PartOf<T>(*child)) _targets.emplace_back(target);
    }
    return {};
  }

  std::vector<Ref<T>> _targets;
};

}  // namespace Kelvo::Engine
