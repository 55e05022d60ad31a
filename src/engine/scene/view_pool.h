#pragma once

#include <string>

#include "engine/runtime/pool.h"
#include "engine/scene/templates.h"

namespace Kelvo::Engine {

// Copies of one template that are reused. Idle ones wait inactive below `home`, in whose scope they are made.
template <class View>
class ViewPool {
 public:
  ViewPool(std::string key, Node& home, PoolGrowth growth = PoolGrowth::OneAtATime)
      : _shelf(&home.AddChild(key + "Pool")),
        _pool({.create = [key, shelf = _shelf] { return Instantiate<View>(*shelf, key, *shelf); },
               .onDropped = [](View& view) { NodeOf(view).Destroy(); },
               .growth = growth}) {
    _shelf->SetActive(false);
  }

  void Prewarm(int count) { _pool.Prewarm(count); }

  // The view is active, with the local pose that it had when it was returned.
  Ref<View> Spawn(Node& parent) {
    const Ref<View> view = _pool.Spawn();
    NodeOf(*view).SetParent(parent, Keep::LocalPose);
    NodeOf(*view).SetActive(true);
    return view;
  }

  // Kills the view's tweens. Returning a view twice is harmless.
  void Despawn(Ref<View> view) {
    if (!view || view->IsDestroyed()) return;
    NodeOf(*view).SetParent(*_shelf, Keep::LocalPose);
    NodeOf(*view).Release();
    _pool.Despawn(std::move(view));
  }

  // Destroys idle views until no more than `count` exist.
  void Trim(int count) { _pool.Trim(count); }

  int ActiveCount() const { return _pool.ActiveCount(); }
  int IdleCount() const { return _pool.IdleCount(); }

 private:
  static Node& NodeOf(Node& node) { return node; }
  static Node& NodeOf(Component& component) { return component.GetNode(); }

  Ref<Node> _shelf;
  Pool<View> _pool;
};

}  // namespace Kelvo::Engine
