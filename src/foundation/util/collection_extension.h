#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <iterator>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/runtime/random.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util::CollectionExtension {

// A plain shuffle is `GetRandom().Shuffle(list)`; the standard algorithms find, filter and join.

// Does nothing unless both indexes lie inside the list.
template <class List>
void Swap(List& list, int index1, int index2) {
  if (std::min(index1, index2) >= 0 && std::max(index1, index2) < std::ssize(list))
    std::swap(list[index1], list[index2]);
}

// The entries of a dictionary in a random order.
template <class Map>
auto ShuffleEntries(const Map& map, Random& random) {
  std::vector<std::pair<typename Map::key_type, typename Map::mapped_type>> entries(map.begin(), map.end());
  random.Shuffle(entries);
  return entries;
}

template <class Collection>
std::vector<int> ShuffleIndexes(const Collection& collection, Random& random) {
  if (std::empty(collection)) throw std::invalid_argument("Collection is null or empty");
  std::vector<int> indexes(std::size(collection));
  std::iota(indexes.begin(), indexes.end(), 0);
  random.Shuffle(indexes);
  return indexes;
}

// Nothing when there is nothing to pick from.
template <class Collection>
std::optional<typename Collection::value_type> PickRandom(const Collection& items, Random& random) {
  if (items.empty()) return std::nullopt;
  return *std::next(items.begin(), random.Range(0, static_cast<int>(items.size())));
}

template <class Collection, class Item = Collection::value_type>
std::optional<Item> PickRandomExcept(const Collection& items, const std::vector<Item>& exceptList, Random& random) {
  std::vector<Item> kept(items.begin(), items.end());
  for (const Item& except : exceptList) std::erase(kept, except);
  return PickRandom(kept, random);
}

template <class Collection>
auto PickRandomExcept(const Collection& items, const typename Collection::value_type& except, Random& random) {
  return PickRandomExcept(items, std::vector<typename Collection::value_type>{except}, random);
}

// Draws x first and then y.
inline glm::vec2 RandomVector(glm::vec2 min, glm::vec2 max, Random& random) {
  const float x = random.Range(min.x, max.x);
  return {x, random.Range(min.y, max.y)};
}

// The column and row of a row-major index.
inline glm::ivec2 GetMapIndex(int width, int index) { return {index % width, index / width}; }

}  // namespace Kelvo::KelvoLib::inline Util::CollectionExtension
