#pragma once

#include <string_view>
#include <vector>

namespace Kelvo::Engine {

// How a path such as "Refill/Label" finds a node, in templates and in scenes alike: each name is the nearest of that
// name below the one before. The empty path is the start itself.
template <class T, class NameOf, class AddChildren>
T* FindByPath(T* start, std::string_view path, NameOf nameOf, AddChildren addChildren) {
  if (path.empty()) return start;
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  const std::string_view rest = slash == path.npos ? std::string_view() : path.substr(slash + 1);

  std::vector<T*> queue;
  addChildren(start, queue);
  for (size_t index = 0; index < queue.size(); ++index) {
    if (nameOf(queue[index]) == name) return FindByPath(queue[index], rest, nameOf, addChildren);
    addChildren(queue[index], queue);
  }
  return nullptr;
}

}  // namespace Kelvo::Engine
