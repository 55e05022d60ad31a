#pragma once

#include <functional>
#include <span>
#include <vector>

#include "engine/scene/graphic.h"

namespace Kelvo::Engine {

struct DrawItem {
  Graphic* graphic;
  DrawState state;
};

// Sorts the visible graphics from back to front. It keeps its memory from one call to the next.
class DrawOrder {
 public:
  // Valid until the next call, or until a node changes.
  std::span<const DrawItem> Build(std::span<const Ref<Node>> roots);
  // Each enabled graphic of `head`, active or not, and of the active nodes below it, but for those below `leftOut`,
  // whatever their alphas.
  static void ForEachGraphic(const Node& head, const Node* leftOut, const std::function<void(const Graphic&)>& visit);

 private:
  // A node's own graphics, or the whole group that it heads.
  struct Member {
    int order;
    size_t sequence;
    Node* node;
    DrawState state;
    bool isGroup;
  };
  // An outermost group, and where its graphics lie in `_unsorted`.
  struct Layer {
    int order;
    Node* node;
    DrawState state;
    // A scene's root is no group itself: the groups below it are outermost.
    bool isOpen;
    size_t first = 0;
    size_t end = 0;
  };

  void Gather(Node& node, DrawState state, bool isOpen);
  void Emit(Node& head, const DrawState& inherited, bool isOpen);

  std::vector<Member> _members;
  std::vector<Layer> _layers;
  std::vector<DrawItem> _unsorted;
  std::vector<DrawItem> _items;
};

}  // namespace Kelvo::Engine
