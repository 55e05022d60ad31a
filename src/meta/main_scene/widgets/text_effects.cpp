/*
 * Bends text along a curve and fires emitters in a staggered row. The bend first measures how far
 * the glyphs reach from left to right, then lifts and turns each one by the curve's height and
 * slope at its centre.
 */
#include "meta/main_scene/widgets/text_effects.h"

#include <glm/trigonometric.hpp>

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

// The fraction of the width over which the curve's slope is taken.
constexpr float SlopeStep = 0.0001f;

const ViewRegistration<WarpText, FireworkAnimation> Registration;

}  // namespace

void WarpText::Configure(const Attributes& attributes) {
  if (attributes.Has("warp-curve")) _vertexCurve = Curve::Parse(attributes.GetText("warp-curve"));
  _curveScale = attributes.GetFloat("warp-scale", _curveScale);
}

void WarpText::OnLateUpdate() {
  const int count = _text->GlyphCount();
  float left = std::numeric_limits<float>::max();
  float right = -left;
  for (int i = 0; i < count; ++i) {
    left = std::min(left, _text->GlyphBounds(i).min.x);
    right = std::max(right, _text->GlyphBounds(i).max.x);
  }
  // Without glyphs, `right` stays below `left`, so this also keeps the division below from a width
  // of zero.
  if (right <= left) return;

  const float width = right - left;
  const float baseline = _text->EndPosition().y;
  for (int i = 0; i < count; ++i) {
    const Vec2 foot{_text->GlyphBounds(i).Center().x, baseline};
    const float x = (foot.x - left) / width;
    const float height = _vertexCurve.Evaluate(x) * _curveScale;
    const float rise = _vertexCurve.Evaluate(x + SlopeStep) * _curveScale - height;
    // At a width of 200 the step is 0.02, so a rise of 0.02 tilts the glyph by 45 degrees.
    const float tilt = glm::degrees(std::atan2(rise, SlopeStep * width));
    // Moves the foot to the origin first, so that the glyph turns about its own foot.
    _text->SetGlyphTransform(i, Affine::From(foot + Vec2{0, height}, tilt, {1, 1}) * Affine::From(-foot, 0, {1, 1}));
  }
}

void FireworkAnimation::Configure(const Attributes& attributes) {
  _fireworkInterval = attributes.GetFloat("firework-interval", _fireworkInterval);
}

void FireworkAnimation::OnEnable() {
  for (int i = 0; i < _fireworks.Count(); ++i) {
    After(i * _fireworkInterval, [this, i] { _fireworks[i].Play(); }, Clock::Unscaled);
  }
}

}  // namespace Kelvo::Lumora::MainScene
