#pragma once

#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

enum class RankUpdateType { None = 0, Up = 1, Down = 2 };

// The arrow beside a place that has just changed: green and rising for a better place, red and falling for a worse
// one. Children "Up" and "Down" (either may be left out). Its template is "RankArrow".
//
// Attributes: distance (how far it swings), move-duration (one swing), fade-duration.
class RankArrow final : public Component {
 public:
  // Ends when the arrow has played, or when another play cuts it short.
  Task<> Animate(RankUpdateType type);

 private:
  void Configure(const Attributes& attributes) override;
  void OnDestroy() override { _sequence.Kill(); }

  Child<Image> _up{this, "Up", Presence::Optional};
  Child<Image> _down{this, "Down", Presence::Optional};
  float _distance = 8;
  float _moveDuration = 0.25f;
  float _fadeDuration = 0.15f;
  Tween _sequence;
};

}  // namespace Kelvo::Lumora::Ui
