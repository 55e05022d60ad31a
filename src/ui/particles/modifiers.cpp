/*
 * Turns each motion record into one running tween, with the record's easing and delay applied in a
 * single place, `Timed`. Linear moves and scalings start from wherever the node is unless `from`
 * is given; a spread is reduced to a linear move, and the two curved moves place the node before
 * they build their path.
 */
#include "ui/particles/modifiers.h"

#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "ui/particles/bezier.h"

namespace Kelvo::Lumora::Ui {
namespace {

Tween Timed(const Tween& tween, const ModifierTiming& timing) {
  return tween.SetEase(timing.ease).SetDelay(timing.delay);
}

}  // namespace

Tween LinearMoveModifier::GetTweener() const {
  if (!from) return Timed(Tweens::LocalMove(node, to, timing.duration), timing);
  // Captures the node itself rather than the modifier, which is often a temporary that is gone
  // before the tween ends.
  const auto place = [&moved = node](Vec2 position) { moved.SetLocalPosition(position); };
  return Timed(Tweens::Value(node, *from, to, timing.duration, place), timing);
}

Tween ScaleModifier::GetTweener() const {
  if (!from) return Timed(Tweens::Scale(node, to, timing.duration), timing);
  const auto resize = [&scaled = node](Vec2 scale) { scaled.SetScale(scale); };
  return Timed(Tweens::Value(node, from->AsVec2(), to.AsVec2(), timing.duration, resize), timing);
}

Tween SpreadModifier::GetTweener() const {
  Random& random = node.GetRandom();
  const Vec2 ray{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
  // Both offsets use the same ray, so the path is straight: a ray of (0.5, -1) with randomness 10
  // and 60 runs from (5, -10) to (30, -60) around `from`.
  return LinearMoveModifier{node, from + ray * spawnRandomness, from + ray * spreadRandomness, timing}.GetTweener();
}

Tween CatmullRomMoveModifier::GetTweener() const {
  // `at` throws if there are no waypoints.
  node.SetLocalPosition(waypoints.at(0));
  return Timed(Tweens::LocalMoveAlong(node, waypoints, timing.duration), timing);
}

Tween CubicBezierMoveModifier::GetTweener() const {
  node.SetLocalPosition(from);
  return Timed(Tweens::LocalMoveAlong(node, GetCubicBezierWaypoints(), timing.duration, PathType::CubicBezier), timing);
}

std::vector<Vec2> CubicBezierMoveModifier::GetCubicBezierWaypoints() const {
  const Vec2 direction = NormalizedOrZero(to - from);
  const Vec2 side = PerpendicularTowards(direction, mid - from);
  // Two segments of three points, each its end followed by its two handles. The handles around
  // `mid` are opposite, so the curve has no kink there: moving right with `mid` (50, 40) and a
  // scale of 20, they are (30, 40) and (70, 40).
  return {mid, from + side * bezierStartScale,   mid - direction * bezierMidScale,
          to,  mid + direction * bezierMidScale, to + side * bezierEndScale};
}

}  // namespace Kelvo::Lumora::Ui
