#pragma once

#include <span>
#include <vector>

#include "engine/runtime/geometry.h"

namespace Kelvo::Engine {

enum class PathType {
  // A smooth line through every waypoint.
  CatmullRom,
  // Waypoints come in threes: a segment's end, the control point at its start, the control point at its end.
  CubicBezier,
};

// A curved line that is walked at constant speed.
class Path {
 public:
  // Throws std::invalid_argument when Bezier waypoints do not come in threes.
  Path(Vec2 start, std::span<const Vec2> waypoints, PathType type);

  // The point `progress` (0..1) of the length along.
  Vec2 PointAt(float progress) const;
  float Length() const { return _samples.back().distance; }

 private:
  struct Sample {
    Vec2 point;
    float distance;
  };

  void AddCatmullRom(std::span<const Vec2> waypoints);
  void AddSegment(Vec2 startControl, Vec2 endControl, Vec2 end);

  std::vector<Sample> _samples;
};

Vec2 CubicBezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

}  // namespace Kelvo::Engine
