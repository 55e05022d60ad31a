/*
 * Works out a target angle from the wanted piece and the angle at which the wheel stands, then
 * gives a single tween the whole journey, extra laps included.
 */
#include "meta/live_events/lucky_spin/lucky_spin_wheel_animation_provider.h"

#include <cmath>

#include "engine/motion/tweens.h"
#include "engine/runtime/random.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckySpinWheelAnimationProvider> Registration;

// The offset from a piece's middle, in whole degrees.
constexpr int LowestOffset = -9;
constexpr int HighestOffset = 8;

// fmod keeps the sign of the angle, so a negative rest needs a lap added: -30 becomes 330, while
// 750 becomes 30.
float Positive(float degrees) {
  const float folded = std::fmod(degrees, float(LuckySpinWheelAnimationProvider::CircleAngle));
  return folded < 0 ? folded + LuckySpinWheelAnimationProvider::CircleAngle : folded;
}

}  // namespace

float LuckySpinAnimationParams::Progress(float elapsed) const {
  // A duration of zero or less counts as a finished turn, which also avoids the division.
  return std::clamp(curve.Evaluate(duration > 0 ? elapsed / duration : 1), 0.f, 1.f);
}

void LuckySpinWheelAnimationProvider::Configure(const Attributes& attributes) {
  if (attributes.Has("curve")) _animParam.curve = Curve::Parse(attributes.GetText("curve"));
  _animParam.duration = attributes.GetFloat("duration", _animParam.duration);
  _extraLapsCount = attributes.GetInt("extra-laps", _extraLapsCount);
}

float LuckySpinWheelAnimationProvider::SpinDelta(int resultIndex, int pieceCount, float currentAngle, int extraLaps,
                                                 int extraOffset) {
  const float z = Positive(currentAngle);
  const float pieceAngle = std::trunc(float(CircleAngle) / float(pieceCount));
  // With 8 pieces, index 2, a start of 30, 3 laps and an offset of 5: -1080 - (360 - 90 + 30) - 5
  // = -1385. The wheel ends at -1355, the same as 85, which is piece 2's 90 less the offset.
  return -(float(CircleAngle) * float(extraLaps)) - (float(CircleAngle) - pieceAngle * float(resultIndex) + z) -
         float(extraOffset);
}

Tween LuckySpinWheelAnimationProvider::CreateSpinMove(int16_t resultIndex, int pieceCount) {
  _extraOffset = GetRandom().Range(LowestOffset, HighestOffset + 1);
  const float start = _wheelTransform->Rotation();
  const float delta = SpinDelta(resultIndex, pieceCount, start, _extraLapsCount, _extraOffset);
  // The previous turn is killed before its handle is overwritten; afterwards nothing here could
  // stop it.
  _turn.Kill();
  _turn = Tweens::Rotate(_wheelTransform, start + delta, _animParam.duration).SetEase(_animParam.curve);
  return _turn;
}

void LuckySpinWheelAnimationProvider::KillAnimations() { _turn.Kill(); }

}  // namespace Kelvo::Lumora::LiveEvents
