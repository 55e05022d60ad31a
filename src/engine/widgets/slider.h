#pragma once

#include "engine/input/hit_area.h"

namespace Kelvo::Engine {

// Shows a value from 0 to 1 as the width of its child "Fill", which stretches across its parent. It is a progress bar,
// or, with a hit area on or below its node, a slider that the player drags.
//
// Attributes: value, min-fill (the narrowest that the fill's rounded ends allow).
class Slider final : public Component, public IDragHandler {
 public:
  float Value() const { return _value; }
  void SetValue(float value);

  Event<float> Changed;

 private:
  void Configure(const Attributes& attributes) override;
  bool AcceptsDrag() const override { return IsActiveAndEnabled(); }
  void OnDrag(Vec2 position, Vec2 delta) override;

  Child<Node> _fill{this, "Fill"};
  float _value = 0;
  float _minFill = 0;
};

}  // namespace Kelvo::Engine
