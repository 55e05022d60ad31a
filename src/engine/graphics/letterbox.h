#pragma once

#include <algorithm>

#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

// The largest centred place for the virtual screen on a surface, in whole pixels of the surface.
struct Letterbox {
  explicit Letterbox(Vec2 surface)
      : scale(std::max(std::min(surface.x / ScreenSize.x, surface.y / ScreenSize.y), 1 / ScreenSize.x)),
        size(glm::round(ScreenSize * scale)),
        origin(glm::floor((surface - size) / 2.0f)) {}

  // Both with y up; the surface's origin is its bottom left corner.
  Vec2 ToSurface(Vec2 point) const { return origin + (point / ScreenSize + 0.5f) * size; }
  Vec2 ToScreen(Vec2 point) const { return ((point - origin) / size - 0.5f) * ScreenSize; }

  float scale;
  Vec2 size;
  Vec2 origin;
};

}  // namespace Kelvo::Engine
