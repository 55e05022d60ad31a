#pragma once

#include "engine/motion/tween.h"
#include "engine/scene/component.h"

namespace Kelvo::Lumora::Ui {

// All clamp `t` to 0..1 but the quadratic derivative, which extrapolates.
namespace Bezier {

Vec2 GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, float t);
Vec2 GetFirstDerivative(Vec2 p0, Vec2 p1, Vec2 p2, float t);
Vec2 GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
Vec2 GetFirstDerivative(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);

}  // namespace Bezier

// The zero vector for one too short to have a direction.
Vec2 NormalizedOrZero(Vec2 vector);
// The unit `direction` turned by a right angle to the side of `towards`; anticlockwise if that is on neither.
Vec2 PerpendicularTowards(Vec2 direction, Vec2 towards);

// Moves its node along a curve in the parent's space. Attributes: points ("x y, x y, ..."), ease.
class BezierCurve : public Component {
 public:
  const std::vector<Vec2>& Points() const { return _points; }
  float T() const { return _t; }
  void SetT(float t);
  void UpdatePosition() { GetNode().SetLocalPosition(GetPoint(_t)); }
  void ResetMove() { SetT(0); }

  virtual Vec2 GetPoint(float t) const = 0;
  Vec2 GetVelocity(float t) const;
  Vec2 GetDirection(float t) const { return NormalizedOrZero(GetVelocity(t)); }

 protected:
  explicit BezierCurve(std::vector<Vec2> points) : _points(std::move(points)) {}

  // Always runs the whole curve from its start.
  Tween StartMove(float duration);

 private:
  void Configure(const Attributes& attributes) override;
  virtual Vec2 GetFirstDerivative(float t) const = 0;

  std::vector<Vec2> _points;
  Ease _ease = DefaultEase;
  float _t = 0;
};

class QuadraticBezierCurve final : public BezierCurve {
 public:
  QuadraticBezierCurve() : BezierCurve({Units(1, 0), Units(2, 0), Units(3, 0)}) {}

  Vec2 GetPoint(float t) const override;
  // Replaces a move that is under way.
  Task<> Move(float duration);

 private:
  Vec2 GetFirstDerivative(float t) const override;

  Tween _tweener;
};

class CubicBezierCurve final : public BezierCurve {
 public:
  CubicBezierCurve() : BezierCurve({Units(1, 0), Units(2, 1), Units(3, 1), Units(4, 0)}) {}

  Vec2 GetPoint(float t) const override;
  // One at a time.
  Task<> Move(float duration) { return StartMove(duration); }
  Task<> Move(Curve ease, float duration) { return StartMove(duration).SetEase(std::move(ease)); }

 private:
  Vec2 GetFirstDerivative(float t) const override;
};

}  // namespace Kelvo::Lumora::Ui
