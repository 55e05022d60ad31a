// Positions and sizes are pixels of a virtual screen, with the origin at its centre and y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

namespace Kelvo::Engine {

using Vec2 = glm::vec2;

constexpr float ScreenWidth = 1080;
constexpr float ScreenHeight = 1920;
constexpr Vec2 ScreenSize{ScreenWidth, ScreenHeight};

// Level files and motion formulas measure in world units.
constexpr float PixelsPerUnit = 100;
constexpr float Units(float units) { return units * PixelsPerUnit; }
constexpr Vec2 Units(float x, float y) { return {Units(x), Units(y)}; }
constexpr Vec2 Units(Vec2 units) { return Units(units.x, units.y); }

constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180; }
constexpr float Degrees(float radians) { return radians * 180 / std::numbers::pi_v<float>; }

// Channels from 0 to 1, not premultiplied.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr Color White() { return {}; }
  static constexpr Color Rgb(uint32_t hex, float alpha = 1) {
    return {(hex >> 16 & 255) / 255.f, (hex >> 8 & 255) / 255.f, (hex & 255) / 255.f, alpha};
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
  constexpr bool operator==(const Color&) const = default;
};

constexpr float Lerp(float from, float to, float t) { return from + (to - from) * t; }
constexpr Vec2 Lerp(Vec2 from, Vec2 to, float t) { return {Lerp(from.x, to.x, t), Lerp(from.y, to.y, t)}; }
constexpr Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

struct Rect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};

  static constexpr Rect Screen() {
    return {{-ScreenWidth / 2, -ScreenHeight / 2}, {ScreenWidth / 2, ScreenHeight / 2}};
  }

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) / 2.f; }
  bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vec2 point) const { return point.x >= min.x && point.x < max.x && point.y >= min.y && point.y < max.y; }
  Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
  bool operator==(const Rect&) const = default;
};

// Scaling, rotation and translation of the plane: the images of the two axes and of the origin.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0, 0};

  static Affine From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
    const float cosine = std::cos(Radians(degrees));
    const float sine = std::sin(Radians(degrees));
    return {Vec2(cosine, sine) * scale.x, Vec2(-sine, cosine) * scale.y, position};
  }

  Vec2 ApplyToDirection(Vec2 v) const { return {x.x * v.x + y.x * v.y, x.y * v.x + y.y * v.y}; }
  Vec2 Apply(Vec2 v) const { return {x.x * v.x + y.x * v.y + origin.x, x.y * v.x + y.y * v.y + origin.y}; }
  // The smallest upright rectangle around the image of `rect`.
  Rect Apply(const Rect& rect) const {
    const Vec2 center = Apply(rect.Center());
    const Vec2 extent = (glm::abs(x) * rect.Size().x + glm::abs(y) * rect.Size().y) / 2.f;
    return {center - extent, center + extent};
  }
  // First `inner`, then this.
  Affine operator*(const Affine& inner) const {
    return {ApplyToDirection(inner.x), ApplyToDirection(inner.y), Apply(inner.origin)};
  }

  float Determinant() const { return x.x * y.y - x.y * y.x; }
  // A transform that collapses the plane has no inverse; its stand-in sends every point to the origin.
  Affine Inverse() const {
    const float determinant = Determinant();
    if (determinant == 0) return {{0, 0}, {0, 0}, {0, 0}};
    Affine inverse{Vec2(y.y, -x.y) / determinant, Vec2(-y.x, x.x) / determinant};
    inverse.origin = -inverse.ApplyToDirection(origin);
    return inverse;
  }
};

}  // namespace Kelvo::Engine
