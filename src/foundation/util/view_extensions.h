#pragma once

#include "engine/runtime/geometry.h"
#include "engine/scene/node.h"
#include "engine/widgets/scroll_view.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Nodes already ignore writes once destroyed, and graphics, scroll views and tweens have their own setters and tests.

// For a node that may be absent.
inline void SetActiveSafe(Node* node, bool active) {
  if (node && !node->IsDestroyed()) node->SetActive(active);
}

inline void SetLocalPosX(Node& node, float x) { node.SetLocalPosition({x, node.LocalPosition().y}); }
inline void SetLocalPosY(Node& node, float y) { node.SetLocalPosition({node.LocalPosition().x, y}); }

// Insets of a node's rectangle from its anchors, positive inwards.
void SetAllOffsets(Node& rect, float left, float right, float top, float bottom);
void SetLeft(Node& rect, float left);
void SetRight(Node& rect, float right);
void SetTop(Node& rect, float top);
void AddTop(Node& rect, float top);
void SetBottom(Node& rect, float bottom);

// The upright box around `source` in the local space of `target`; empty without a source.
Rect TransformBoundsTo(const Node* source, const Node& target);

inline void ScrollToTop(ScrollView& view) { view.SetNormalizedPosition(1); }
inline void ScrollToBottom(ScrollView& view) { view.SetNormalizedPosition(0); }
// A distance in pixels as a fraction of how far the view can scroll; infinite when it cannot.
inline float NormalizeScrollDistance(const ScrollView& view, float distance) { return distance / view.MaxOffset(); }

}  // namespace Kelvo::KelvoLib::inline Util
