/*
 * Edits a node's offset rectangle by its edges and maps bounds between nodes. The single-edge
 * setters read the rectangle, change one edge and write it all back; right and top insets are
 * negated, as those edges move inwards when their coordinates fall.
 */
#include "foundation/util/view_extensions.h"

namespace Kelvo::KelvoLib::inline Util {

namespace {

template <class Change>
void ChangeOffsets(Node& rect, Change change) {
  Rect offsets = rect.Offsets();
  change(offsets);
  rect.SetOffsets(offsets);
}

}  // namespace

void SetAllOffsets(Node& rect, float left, float right, float top, float bottom) {
  rect.SetOffsets({{left, bottom}, {-right, -top}});
}

void SetLeft(Node& rect, float left) {
  ChangeOffsets(rect, [left](Rect& offsets) { offsets.min.x = left; });
}

void SetRight(Node& rect, float right) {
  ChangeOffsets(rect, [right](Rect& offsets) { offsets.max.x = -right; });
}

void SetTop(Node& rect, float top) {
  ChangeOffsets(rect, [top](Rect& offsets) { offsets.max.y = -top; });
}

void AddTop(Node& rect, float top) {
  // The stored value is the negated inset: adding 5 to an inset of 10 takes it from -10 to -15.
  ChangeOffsets(rect, [top](Rect& offsets) { offsets.max.y -= top; });
}

void SetBottom(Node& rect, float bottom) {
  ChangeOffsets(rect, [bottom](Rect& offsets) { offsets.min.y = bottom; });
}

Rect TransformBoundsTo(const Node* source, const Node& target) {
  if (!source) return {};
  // Passes through world space, so the two nodes need no common parent.
  return (target.WorldTransform().Inverse() * source->WorldTransform()).Apply(source->LocalRect());
}

}  // namespace Kelvo::KelvoLib::inline Util
