/*
 * Computes the grid lines as matching positions and uvs: Stretched collapses the outer cells, and
 * Bordered starts from that result and moves the two inner lines inwards. The v coordinate runs
 * against y, so index 0 pairs rect.min with uvMax.y.
 */
#include "engine/graphics/slices.h"

namespace Kelvo::Engine {

Slices Slices::Stretched(const Sprite& sprite, const Rect& rect) {
  const Vec2 bottomLeft(sprite.uvMin.x, sprite.uvMax.y);
  const Vec2 topRight(sprite.uvMax.x, sprite.uvMin.y);
  return {{rect.min, rect.min, rect.max, rect.max}, {bottomLeft, bottomLeft, topRight, topRight}};
}

Slices Slices::Bordered(const Sprite& sprite, const Rect& rect, float borderScale) {
  Slices slices = Stretched(sprite, rect);
  if (!sprite.IsSliced()) return slices;

  const Vec2 near(sprite.border.left, sprite.border.bottom);
  const Vec2 far(sprite.border.right, sprite.border.top);
  const Vec2 uvPerPixel = (slices.uvs[3] - slices.uvs[0]) / sprite.size;
  slices.uvs[1] += near * uvPerPixel;
  slices.uvs[2] -= far * uvPerPixel;

  // One scale for both axes keeps round corners round.
  const Vec2 room = glm::max(rect.max - rect.min, 0.0f);
  float scale = borderScale;
  for (int axis = 0; axis < 2; ++axis) {
    const float borders = near[axis] + far[axis];
    // Borders of 20 and 20 in a room of 30 lower a scale of 1 to 0.75; zero borders never reach
    // the division.
    if (borders * scale > room[axis]) scale = room[axis] / borders;
  }
  slices.positions[1] += near * scale;
  slices.positions[2] -= far * scale;
  return slices;
}

}  // namespace Kelvo::Engine
