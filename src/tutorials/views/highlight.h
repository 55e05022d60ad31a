#pragma once

#include "engine/scene/node.h"

namespace Kelvo::Lumora::Tutorials {

// The draw order of a board tutorial's dim lies between these.
inline constexpr int OverlayUnderSortingOrder = 1010;
inline constexpr int OverlayOverSortingOrder = 1012;

// Draws nodes over a tutorial's dim, where they also take taps. They keep their places in the tree.
class Highlight {
 public:
  void Lift(Node& node, int layer) {
    _lifted.emplace_back(&node, node.Layer());
    node.SetLayer(layer);
  }

  void PutBack() {
    for (; !_lifted.empty(); _lifted.pop_back()) _lifted.back().first->SetLayer(_lifted.back().second);
  }

 private:
  std::vector<std::pair<Ref<Node>, std::optional<int>>> _lifted;
};

}  // namespace Kelvo::Lumora::Tutorials
