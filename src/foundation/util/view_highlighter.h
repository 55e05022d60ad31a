#pragma once

#include "engine/scene/node.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

constexpr int HighestSortingOrder = 32767;

// Lifts a view out of its place in the drawing order, as tutorials do. Above all with a lower order, it still takes
// taps.
void Highlight(Node& node, int sortingOrder = HighestSortingOrder);
// Keeps it lifted out, at order 0.
inline void Lowlight(Node& node) { Highlight(node, 0); }
// Gives the view the place that it had before.
void RemoveHighlighter(Node& node);

}  // namespace Kelvo::KelvoLib::inline Util
