#include "engine/motion/curve.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/motion/path.h"

namespace Kelvo::Engine {
namespace {

TEST(Ease, EachNameGivesItsShape) {
  const struct {
    const char* name;
    float t, expected;
  } cases[] = {
      {"Linear", 0.3f, 0.3f},         {"InSine", 0.5f, 0.29289f},     {"OutQuad", 0.5f, 0.75f},
      {"InOutCubic", 0.25f, 0.0625f}, {"InOutCubic", 0.75f, 0.9375f}, {"InQuint", 0.5f, 0.03125f},
      {"InExpo", 0.5f, 0.03125f},     {"OutBack", 0.5f, 1.0877f},     {"OutElastic", 0.15f, 1.35355f},
      {"OutBounce", 0.2f, 0.3025f},   {"OutBounce", 0.5f, 0.76562f},  {"OutBounce", 0.95f, 0.98453f},
  };
  for (const auto& [name, t, expected] : cases)
    EXPECT_NEAR(Evaluate(ParseEase(name).value(), t), expected, 1e-4) << name;
  EXPECT_EQ(ParseEase("InOutBounce"), Ease::InOutBounce);
  EXPECT_EQ(ParseEase("Out"), std::nullopt);
}

TEST(Curve, EasesIntoEachKeyAndHoldsItsEnds) {
  const Curve curve = Curve::Parse("0: 1; 1: 3 OutQuad; 1: 10;\n 2: 20;");
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(1), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 20);
  EXPECT_FLOAT_EQ(curve.EvaluateLooped(5.5f), 15);
}

// How long a value stays as it is, so that a clip that holds a pose need not be posed again until it moves on.
TEST(Curve, HoldsItsValueUntilTheNextKeyThatChangesIt) {
  const Curve curve = Curve::Parse("0.5: 1; 1: 1; 1.5: 1; 2: 3; 2: 4; 3: 4; 3: 2");
  const float Forever = std::numeric_limits<float>::infinity();
  const struct {
    float time, heldUntil;
  } cases[] = {
      {0, 1.5f},     // before the first key, through the keys of the same value
      {1.2f, 1.5f},  // between two keys of the same value
      {1.5f, 1.5f},  // where it moves on at once
      {1.7f, 1.7f},  // while it moves
      {2.5f, 3},     // after a jump, up to the next
      {3, Forever},  // at the last key
      {9, Forever},
  };
  for (const auto& [time, heldUntil] : cases) EXPECT_EQ(curve.HeldUntil(time), heldUntil) << time;
  EXPECT_EQ(Curve().HeldUntil(0), Forever);
}

TEST(Curve, RefusesBadText) {
  for (const char* text : {"", "1", "0: x", "0: 1 OutNothing", "1: 0; 0: 1", "0: nan"}) {
    EXPECT_THROW(Curve::Parse(text), std::invalid_argument) << text;
  }
}

TEST(Path, IsWalkedAtConstantSpeedDespiteRepeatedAndUnevenWaypoints) {
  const Vec2 waypoints[] = {{0, 0}, {75, 0}, {100, 0}};
  const Path path({0, 0}, waypoints, PathType::CatmullRom);
  for (const float progress : {0.f, 0.1f, 0.5f, 1.f}) EXPECT_NEAR(path.PointAt(progress).x, 100 * progress, 0.01);
  EXPECT_EQ(Path({5, 5}, {}, PathType::CatmullRom).PointAt(0.5f), Vec2(5, 5));
}

TEST(Path, BezierWaypointsNameTheEndBeforeItsControls) {
  const Vec2 waypoints[] = {{100, 0}, {0, 100}, {100, 100}};
  const Path path({0, 0}, waypoints, PathType::CubicBezier);
  EXPECT_NEAR(glm::distance(path.PointAt(0.5f), Vec2(50, 75)), 0, 0.01);
  EXPECT_EQ(path.PointAt(1.1f), Vec2(100, 0));
  EXPECT_THROW(Path({0, 0}, std::span(waypoints, 2), PathType::CubicBezier), std::invalid_argument);
}

}  // namespace
}  // namespace Kelvo::Engine
