/*
 * Arranges a node's children in lines of a fixed maximum count, in two passes over one list of
 * measured items. The first pass adds up the content's size, from which the node may take its own;
 * the second places each child within the padded area. Both measure lines the same way, so totals
 * and positions agree.
 */
#include "engine/widgets/layout.h"

#include "engine/scene/graphic.h"

namespace Kelvo::Engine {

void Layout::Configure(const Attributes& attributes) {
  _spacing = attributes.GetVec2("spacing");
  _padding = attributes.GetVec2("padding");
  _alignment = attributes.GetPlace("content-align");
  _fits = attributes.GetBool("fit");
}

void Grid::Configure(const Attributes& attributes) {
  Layout::Configure(attributes);
  SetColumns(attributes.GetInt("columns", 1));
}

void Layout::CollectItems() {
  _items.clear();
  for (const Ref<Node>& child : GetNode().Children()) {
    if (!child->IsActiveSelf() || child->IgnoresLayout()) continue;
    // A nested layout that fits its content must run first, or the size read below would be from
    // before its change.
    if (auto* inner = child->TryGet<Layout>(); inner && inner->_fits && inner->IsEnabled()) inner->Apply();
    Vec2 size = child->Size();
    if (auto* graphic = child->TryGet<Graphic>(); graphic && (size.x == 0 || size.y == 0)) {
      const Vec2 preferred = graphic->PreferredSize();
      size = {size.x == 0 ? preferred.x : size.x, size.y == 0 ? preferred.y : size.y};
    }
    _items.push_back({child.Get(), size});
  }
}

Vec2 Layout::LineSize(size_t first) const {
  // Starts one gap short, as each item adds a gap: widths 100 and 50 with spacing 10 give -10 +
  // 110 + 60 = 160.
  Vec2 line(-_spacing.x, 0);
  for (size_t index = first; index < std::min(first + _childrenPerLine, _items.size()); ++index) {
    line = {line.x + _spacing.x + _items[index].size.x, std::max(line.y, _items[index].size.y)};
  }
  return line;
}

void Layout::Apply() {
  CollectItems();
  Vec2 content(0, _items.empty() ? 0 : -_spacing.y);
  for (size_t first = 0; first < _items.size(); first += _childrenPerLine) {
    const Vec2 line = LineSize(first);
    content = {std::max(content.x, line.x), content.y + _spacing.y + line.y};
  }

  Node& node = GetNode();
  if (_fits) {
    // An axis along which the node stretches is left to its parent.
    const Vec2 fitted = content + 2.f * _padding;
    node.SetSize(glm::mix(node.Size(), fitted, glm::equal(node.AnchorMin(), node.AnchorMax())));
  }

  // Taken after the fit above, so that the children are placed in the node's new size.
  const Rect area{node.LocalRect().min + _padding, node.LocalRect().max - _padding};
  // Y grows upwards, so this is the content's top edge: with an area 400 high from 0, content 100
  // and alignment 0.5, it is 150 + 100 = 250.
  float top = area.min.y + (area.Size().y - content.y) * _alignment.y + content.y;
  for (size_t first = 0; first < _items.size(); first += _childrenPerLine) {
    const Vec2 line = LineSize(first);
    float left = area.min.x + (area.Size().x - line.x) * _alignment.x;
    for (size_t index = first; index < std::min(first + _childrenPerLine, _items.size()); ++index) {
      const auto& [child, size] = _items[index];
      const float bottom = top - line.y + (line.y - size.y) * _alignment.y;
      child->SetLocalPosition(Vec2(left, bottom) + size * child->Pivot());
      left += size.x + _spacing.x;
    }
    top -= line.y + _spacing.y;
  }
}

}  // namespace Kelvo::Engine
