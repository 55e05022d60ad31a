#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/runtime/ref.h"

namespace Kelvo::Engine {

enum class PoolGrowth { OneAtATime, Doubling };

// Hands out objects and takes them back for reuse. For views there is `ViewPool`.
template <class T>
class Pool {
 public:
  struct Recipe {
    std::function<Ref<T>()> create;
    std::function<void(T&)> onSpawned;
    std::function<void(T&)> onDespawned;
    // For an idle object that `Trim` lets go of.
    std::function<void(T&)> onDropped;
    PoolGrowth growth = PoolGrowth::OneAtATime;
  };

  explicit Pool(Recipe recipe) : _recipe(std::move(recipe)) {}

  // Creates objects until `count` exist.
  void Prewarm(int count) {
    for (; _created < count; ++_created) _idle.push_back(_recipe.create());
  }

  Ref<T> Spawn() {
    if (_idle.empty()) Prewarm(_recipe.growth == PoolGrowth::Doubling ? std::max(1, 2 * _created) : _created + 1);
    Ref<T> item = std::move(_idle.back());
    _idle.pop_back();
    if (_recipe.onSpawned) _recipe.onSpawned(*item);
    return item;
  }

  // Returning an object twice is harmless.
  void Despawn(Ref<T> item) {
    if (!item || std::find(_idle.begin(), _idle.end(), item) != _idle.end()) return;
    if (_recipe.onDespawned) _recipe.onDespawned(*item);
    _idle.push_back(std::move(item));
  }

  // Lets go of idle objects, newest first, until no more than `count` exist or none is idle.
  void Trim(int count) {
    for (; _created > count && !_idle.empty(); --_created) {
      const Ref<T> item = std::move(_idle.back());
      _idle.pop_back();
      if (_recipe.onDropped) _recipe.onDropped(*item);
    }
  }

  int ActiveCount() const { return _created - IdleCount(); }
  int IdleCount() const { return static_cast<int>(_idle.size()); }

 private:
  Recipe _recipe;
  std::vector<Ref<T>> _idle;
  int _created = 0;
};

}  // namespace Kelvo::Engine
