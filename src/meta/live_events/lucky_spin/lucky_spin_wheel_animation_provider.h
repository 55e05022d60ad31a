#pragma once

#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/view.h"

namespace Kelvo::Lumora::LiveEvents {

// How a turn of the wheel goes: the share of its angle travelled by each share of its time, and its length.
struct LuckySpinAnimationParams {
  // The share travelled, 0 to 1, at `elapsed` seconds into the turn.
  float Progress(float elapsed) const;

  Curve curve{{0, 0}, {1, 1, Ease::OutQuint}};
  float duration = 4.2f;
};

// Turns the wheel so that it lands on a piece. The pieces lie so that piece k is under the pointer when the wheel
// stands at k times the piece's angle.
//
// Attributes: curve (over the share of the time), duration, extra-laps. The node that turns is "Wheel".
class LuckySpinWheelAnimationProvider final : public Component {
 public:
  static constexpr int CircleAngle = 360;

  const LuckySpinAnimationParams& AnimParam() const { return _animParam; }
  // Starts the turn that lands on the piece, within 9 degrees of its middle, whatever the angle it starts from.
  Tween CreateSpinMove(int16_t resultIndex, int pieceCount);
  void KillAnimations();

  // The turn in degrees from `currentAngle` that ends on the piece: more than the extra laps, clockwise, without
  // folding. `extraOffset` lies in -9..8.
  static float SpinDelta(int resultIndex, int pieceCount, float currentAngle, int extraLaps, int extraOffset);

 private:
  void Configure(const Attributes& attributes) override;
  void OnDestroy() override { KillAnimations(); }

  Child<Node> _wheelTransform{this, "Wheel"};
  LuckySpinAnimationParams _animParam;
  int _extraLapsCount = 3;
  int _extraOffset = 0;
  Tween _turn;
};

}  // namespace Kelvo::Lumora::LiveEvents
