#include "engine/motion/path.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace Kelvo::Engine {

Vec2 CubicBezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  const float u = 1.f - t;
  return u * u * u * p0 + 3.f * u * u * t * p1 + 3.f * u * t * t * p2 + t * t * t * p3;
}

Path::Path(Vec2 start, std::span<const Vec2> waypoints, PathType type) : _samples{{start, 0.f}} {
  if (type == PathType::CatmullRom) {
    AddCatmullRom(waypoints);
    return;
  }
  if (waypoints.size() % 3 != 0) throw std::invalid_argument("The waypoints of a Bezier path come in threes");
  for (size_t i = 0; i < waypoints.size(); i += 3) AddSegment(waypoints[i + 1], waypoints[i + 2], waypoints[i]);
}

void Path::AddCatmullRom(std::span<const Vec2> waypoints) {
  // A repeated point, such as a first waypoint on the start, would tie a small loop into the line.
  constexpr float SamePoint = 1e-3f;
  std::vector<Vec2> points{_samples.front().point};
  for (const Vec2 waypoint : waypoints) {
    if (glm::distance(waypoint, points.back()) > SamePoint) points.push_back(waypoint);
  }

  // The tangent at a point is half the step between its neighbours; a Bezier control lies a third of that away.
  const auto handle = [&](size_t i) {
    return (points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1]) / 6.f;
  };
  for (size_t i = 1; i < points.size(); ++i)
    AddSegment(points[i - 1] + handle(i - 1), points[i] - handle(i), points[i]);
}

void Path::AddSegment(Vec2 startControl, Vec2 endControl, Vec2 end) {
  constexpr int Steps = 24;
  const Vec2 start = _samples.back().point;
  for (int step = 1; step <= Steps; ++step) {
    const Vec2 point = CubicBezierPoint(start, startControl, endControl, end, static_cast<float>(step) / Steps);
    _samples.push_back({point, Length() + glm::distance(point, _samples.back().point)});
  }
}

Vec2 Path::PointAt(float progress) const {
  const float distance = std::max(progress, 0.f) * Length();
  const auto next = std::ranges::upper_bound(_samples, distance, {}, &Sample::distance);
  const Sample& previous = *std::prev(next);
  if (next == _samples.end()) return previous.point;
  return glm::mix(previous.point, next->point, (distance - previous.distance) / (next->distance - previous.distance));
}

}  // namespace Kelvo::Engine
