#pragma once

#include <array>

#include "engine/assets/sprite.h"
#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// How a sprite lies over a rectangle: a grid of four lines each way, from the left and from the bottom.
struct Slices {
  // The whole sprite stretches; the outer cells are empty.
  static Slices Stretched(const Sprite& sprite, const Rect& rect);
  // The borders keep their size, times `borderScale`, and shrink together where the rectangle is too small for them.
  static Slices Bordered(const Sprite& sprite, const Rect& rect, float borderScale = 1);

  Rect Bounds() const { return {positions.front(), positions.back()}; }

  std::array<Vec2, 4> positions{};
  std::array<Vec2, 4> uvs{};

  bool operator==(const Slices&) const = default;
};

}  // namespace Kelvo::Engine
