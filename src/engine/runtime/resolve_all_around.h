#pragma once

#include <vector>

#include "engine/runtime/scope.h"

namespace Kelvo::Engine {

// Every service bound as `T` in `scope` and in each scope around it, from `scope` out, each in binding order: for a hub
// that calls whatever the features of the scopes it sees have bound.
template <class T>
std::vector<Ref<T>> ResolveAllAround(Scope& scope) {
  std::vector<Ref<T>> services;
  for (Scope* around = &scope; around; around = around->Parent()) {
    for (Ref<T>& service : around->ResolveAll<T>()) services.push_back(std::move(service));
  }
  return services;
}

}  // namespace Kelvo::Engine
