/*
 * Clamps a value, set directly or taken from a drag's place along the track, and shows it as the
 * fill's share of the track.
 */
#include "engine/widgets/slider.h"

namespace Kelvo::Engine {

void Slider::Configure(const Attributes& attributes) {
  _minFill = attributes.GetFloat("min-fill");
  SetValue(attributes.GetFloat("value"));
}

void Slider::SetValue(float value) {
  if (IsDestroyed()) return;
  const float former = std::exchange(_value, value > 0 ? std::min(value, 1.f) : 0);
  const float trackWidth = _fill->Parent()->Size().x;
  // With a min-fill of 20 on a track 200 wide, 0.05 is drawn as 0.1, yet `_value` stays 0.05.
  _fill->SetAnchors({0, 0}, {std::max(_value, trackWidth > 0 ? _minFill / trackWidth : 0), 1});
  _fill->SetVisible(_value > 0);
  if (_value != former) Changed.Raise(_value);
}

void Slider::OnDrag(Vec2 position, Vec2) {
  const Rect track = _fill->Parent()->WorldRect();
  SetValue((position.x - track.min.x) / track.Size().x);
}

}  // namespace Kelvo::Engine
