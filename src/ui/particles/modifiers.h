// The motions that flights are made of. Each starts one tween on a node's local position or scale:
// `ScaleModifier{node, 0.f, 1.f, {0.3f, 0, Ease::OutBack}}.GetTweener()`.
#pragma once

#include <optional>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/scene/node.h"

namespace Kelvo::Lumora::Ui {

struct ModifierTiming {
  float duration = 0;
  float delay = 0;
  Ease ease = DefaultEase;
};

// Here and in `ScaleModifier`, `from` takes effect only once the delay is over.
struct LinearMoveModifier {
  Tween GetTweener() const;

  Node& node;
  std::optional<Vec2> from;
  Vec2 to;
  ModifierTiming timing;
};

struct ScaleModifier {
  Tween GetTweener() const;

  Node& node;
  std::optional<TweenValue> from;
  TweenValue to;
  ModifierTiming timing;
};

// Slides outwards along one random ray, from within `spawnRandomness` of `from` to within `spreadRandomness`.
struct SpreadModifier {
  Tween GetTweener() const;

  Node& node;
  Vec2 from;
  float spawnRandomness;
  float spreadRandomness;
  ModifierTiming timing;
};

// Puts the node on the first waypoint at once.
struct CatmullRomMoveModifier {
  Tween GetTweener() const;

  Node& node;
  std::vector<Vec2> waypoints;
  ModifierTiming timing;
};

// Puts the node on `from` at once. It leaves towards the side of `mid`, passes `mid` parallel to the straight line and
// bends into `to` from the same side. The scales are the lengths of the handles at those three points, in pixels.
struct CubicBezierMoveModifier {
  Tween GetTweener() const;
  std::vector<Vec2> GetCubicBezierWaypoints() const;

  Node& node;
  Vec2 from;
  Vec2 mid;
  Vec2 to;
  float bezierStartScale;
  float bezierMidScale;
  float bezierEndScale;
  ModifierTiming timing;
};

}  // namespace Kelvo::Lumora::Ui
