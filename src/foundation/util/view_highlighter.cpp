/*
 * Moves a node to another layer and keeps its own in a component on that node, which stays there
 * for later highlights.
 */
#include "foundation/util/view_highlighter.h"

#include "engine/scene/component.h"

namespace Kelvo::KelvoLib::inline Util {

namespace {

// Remembers the layer that a highlighted node had of its own.
struct ViewHighlighter final : Component {
  bool isLifted = false;
  std::optional<int> ownLayer;
};

}  // namespace

void Highlight(Node& node, int sortingOrder) {
  Ref<ViewHighlighter> highlighter = node.TryGet<ViewHighlighter>();
  if (!highlighter) highlighter = node.Add<ViewHighlighter>();
  // Only the first of several calls saves the layer. Otherwise Lowlight after Highlight would save
  // the highlight's order as the node's own.
  if (!std::exchange(highlighter->isLifted, true)) highlighter->ownLayer = node.Layer();
  node.SetLayer(sortingOrder);
}

void RemoveHighlighter(Node& node) {
  auto* highlighter = node.TryGet<ViewHighlighter>();
  // Clearing the flag makes a second removal do nothing.
  if (highlighter && std::exchange(highlighter->isLifted, false)) node.SetLayer(highlighter->ownLayer);
}

}  // namespace Kelvo::KelvoLib::inline Util
