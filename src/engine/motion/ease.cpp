/*
 * Turns a linear fraction of time into eased progress and reads eases by name. The table holds one
 * slow-start formula per shape, and the Out and InOut forms are mirrored from it. Evaluation and
 * name lookup both count through shapes and directions, so the table, the direction names and the
 * enumerators must keep the same order.
 */
#include "engine/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Kelvo::Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

float InExpo(float t) { return std::exp2(10.f * (t - 1.f)); }

float InElastic(float t) {
  constexpr float Period = 0.3f;
  return InExpo(t) * std::cos((t - 1.f) * 2.f * Pi / Period);
}

// A ball's fall and three rebounds, each half as long and a quarter as high as the one before, played backwards.
float InBounce(float t) {
  constexpr float LengthInFalls = 2.75f;
  // Time runs back from the last apex: at t = 0 it is 2.75, the three rebounds take off 1.5, 0.75
  // and 0.375, and 0.125 is left with a half arc of 0.125, so the height is 0.
  float sinceApex = (1.f - t) * LengthInFalls;
  float halfArc = 1.f;
  for (int rebound = 0; rebound < 3 && sinceApex > halfArc; ++rebound) {
    sinceApex -= halfArc + halfArc / 2.f;
    halfArc /= 2.f;
  }
  return halfArc * halfArc - sinceApex * sinceApex;
}

struct Shape {
  std::string_view name;
  float (*in)(float t, float overshoot);
};

// In the order of `Ease`.
constexpr std::array<Shape, 8> Shapes{{
    {"Sine", [](float t, float) { return 1.f - std::cos(t * Pi / 2.f); }},
    {"Quad", [](float t, float) { return t * t; }},
    {"Cubic", [](float t, float) { return t * t * t; }},
    {"Quint", [](float t, float) { return t * t * t * t * t; }},
    {"Expo", [](float t, float) { return InExpo(t); }},
    {"Back", [](float t, float overshoot) { return t * t * ((overshoot + 1.f) * t - overshoot); }},
    {"Elastic", [](float t, float) { return InElastic(t); }},
    {"Bounce", [](float t, float) { return InBounce(t); }},
}};

enum Direction { In, Out, InOut, DirectionCount };
constexpr std::array<std::string_view, DirectionCount> DirectionNames{"In", "Out", "InOut"};

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  if (ease == Ease::Linear) return t;

  // InOutQuad has value 6, so index 5 gives shape 5 / 3 = 1 (Quad) and direction 5 % 3 = 2
  // (InOut).
  const int index = static_cast<int>(ease) - 1;
  const auto in = Shapes[index / DirectionCount].in;
  switch (index % DirectionCount) {
    case In:
      return in(t, overshoot);
    case Out:
      return 1.f - in(1.f - t, overshoot);
    default:
      return t < 0.5f ? in(2.f * t, overshoot) / 2.f : 1.f - in(2.f - 2.f * t, overshoot) / 2.f;
  }
}

std::optional<Ease> ParseEase(std::string_view name) {
  if (name == "Linear") return Ease::Linear;
  int value = 0;
  for (const Shape& shape : Shapes) {
    for (const std::string_view direction : DirectionNames) {
      ++value;
      // "InOutSine" starts with "In" as well, but the remaining "OutSine" names no shape, so the
      // search goes on to "InOut".
      if (name.starts_with(direction) && name.substr(direction.size()) == shape.name) return static_cast<Ease>(value);
    }
  }
  return std::nullopt;
}

}  // namespace Kelvo::Engine
