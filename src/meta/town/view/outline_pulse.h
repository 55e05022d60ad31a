#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Town {

// Swings the colour of an outline's image to and fro while it is enabled.
//
// Attributes: pulse-duration, pulse-interval (before the first swing), start-color, end-color.
class OutlinePulse final : public Component {
 private:
  void Configure(const Attributes& attributes) override;
  void OnEnable() override;
  void OnDisable() override;

  Child<Image> _outline{this};
  float _duration = 1.5f;
  float _interval = 0;
  Color _startColor;
  Color _endColor;
  Tween _pulse;
};

}  // namespace Kelvo::Lumora::Town
