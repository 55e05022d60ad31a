/*
 * Evaluates quadratic and cubic curves and moves nodes along them. StartMove tweens `t` from 0 to
 * 1, and each step goes through SetT, which places the node where the subclass's GetPoint says.
 * The subclasses pass their points on to the functions in Bezier.
 */
#include "ui/particles/bezier.h"

#include <fmt/format.h>

#include "engine/motion/tweens.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<QuadraticBezierCurve, CubicBezierCurve> Registration;

}  // namespace

Vec2 Bezier::GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, float t) {
  t = std::clamp(t, 0.f, 1.f);
  // For x values 0, 10 and 30 at t = 0.5, the inner steps give 5 and 20 and the outer one 12.5.
  return Lerp(Lerp(p0, p1, t), Lerp(p1, p2, t), t);
}

Vec2 Bezier::GetFirstDerivative(Vec2 p0, Vec2 p1, Vec2 p2, float t) { return 2.f * Lerp(p1 - p0, p2 - p1, t); }

Vec2 Bezier::GetPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  return CubicBezierPoint(p0, p1, p2, p3, std::clamp(t, 0.f, 1.f));
}

Vec2 Bezier::GetFirstDerivative(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
  // The derivative of a cubic is three times the quadratic curve through the differences of
  // neighbouring points, so the overload for three points does the work and the clamping.
  return 3.f * GetPoint(p1 - p0, p2 - p1, p3 - p2, t);
}

Vec2 NormalizedOrZero(Vec2 vector) {
  constexpr float Shortest = 1e-5f;
  const float length = glm::length(vector);
  return length > Shortest ? vector / length : Vec2(0, 0);
}

Vec2 PerpendicularTowards(Vec2 direction, Vec2 towards) {
  const Vec2 clockwise(direction.y, -direction.x);
  // Only the sign matters. For direction (0, 1), `clockwise` is (1, 0); with `towards` at (-3, 0)
  // the dot product is -1, so the result is (-1, 0).
  return glm::dot(clockwise, NormalizedOrZero(towards)) > 0 ? clockwise : -clockwise;
}

void BezierCurve::Configure(const Attributes& attributes) {
  _ease = attributes.GetEnum("ease", _ease);
  if (!attributes.Has("points")) return;
  const std::vector<float> numbers = attributes.GetNumbers("points");
  // Two numbers make a point, so a quadratic curve needs 6 and a cubic one 8.
  if (numbers.size() != 2 * _points.size()) attributes.Fail(fmt::format("the curve needs {} points", _points.size()));
  for (size_t index = 0; index < _points.size(); ++index) _points[index] = {numbers[2 * index], numbers[2 * index + 1]};
}

void BezierCurve::SetT(float t) {
  _t = t;
  UpdatePosition();
}

Vec2 BezierCurve::GetVelocity(float t) const {
  return GetNode().ToWorld(GetFirstDerivative(t)) - GetNode().LocalPosition();
}

Tween BezierCurve::StartMove(float duration) {
  return Tweens::Value(*this, 0.f, 1.f, duration, [this](float t) { SetT(t); }).SetEase(_ease);
}

Vec2 QuadraticBezierCurve::GetPoint(float t) const {
  return Bezier::GetPoint(Points()[0], Points()[1], Points()[2], t);
}

Vec2 QuadraticBezierCurve::GetFirstDerivative(float t) const {
  return Bezier::GetFirstDerivative(Points()[0], Points()[1], Points()[2], t);
}

Task<> QuadraticBezierCurve::Move(float duration) {
  // Otherwise the old tween would go on setting the position alongside the new one.
  _tweener.Kill();
  return _tweener = StartMove(duration);
}

Vec2 CubicBezierCurve::GetPoint(float t) const {
  return Bezier::GetPoint(Points()[0], Points()[1], Points()[2], Points()[3], t);
}

Vec2 CubicBezierCurve::GetFirstDerivative(float t) const {
  return Bezier::GetFirstDerivative(Points()[0], Points()[1], Points()[2], Points()[3], t);
}

}  // namespace Kelvo::Lumora::Ui
