/*
 * Makes the pointer flick as the wheel's pins pass it, by comparing each pin's angle around the
 * hub with its angle in the frame before. A crossing starts a short swing out and back, whose size
 * and durations are blended over the spin from their first to their second values. Detection works
 * only between EnableCollider and DisableCollider, and the blending starts with OnSpinStarted,
 * which needs the spin's parameters set first.
 */
#include "meta/live_events/lucky_spin/lucky_spin_pointer.h"

#include <cmath>
#include <numbers>

#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

const ViewRegistration<LuckySpinPointer, LuckySpinPointerAnimation> Registration;

// A pin is under the pointer when it crosses the pointer's line within this angle; the wheel turns at most about 40
// degrees a frame.
constexpr float PinReach = 90;

// With x before y, straight up is 0 and right is 90, unlike the usual angle measured from the x
// axis.
float Degrees(Vec2 direction) { return std::atan2(direction.x, direction.y) * 180.f / std::numbers::pi_v<float>; }

// In -180 to 180.
float Folded(float degrees) {
  // The remainder keeps the sign of its input, hence the correction below: 190 gives 10 and then
  // -170, while -190 gives -10, is lifted to 350 and ends as 170.
  const float folded = std::fmod(degrees + 180.f, 360.f);
  return (folded < 0 ? folded + 360.f : folded) - 180.f;
}

float Blend(float from, float to, float k) { return from + (to - from) * k; }

}  // namespace

void LuckySpinPointerAnimation::Configure(const Attributes& attributes) {
  const auto range = [&](const char* name, float& from, float& to) {
    // An attribute that is left out keeps the default range, but one with other than two numbers
    // throws.
    if (!attributes.Has(name)) return;
    const std::vector<float> numbers = attributes.GetNumbers(name);
    if (numbers.size() != 2) throw std::invalid_argument(fmt::format("{} takes a from and a to", name));
    from = numbers[0];
    to = numbers[1];
  };
  range("degree", _degreeFrom, _degreeTo);
  range("up", _upDurationFrom, _upDurationTo);
  range("down", _downDurationFrom, _downDurationTo);
  _degree = _degreeFrom;
  _upDuration = _upDurationFrom;
  _downDuration = _downDurationFrom;
}

void LuckySpinPointerAnimation::OnSpinStarted() {
  _degree = _degreeFrom;
  _upDuration = _upDurationFrom;
  _downDuration = _downDurationFrom;
  StopTuning();
  _elapsed = 0;
  _isTuning = true;
}

void LuckySpinPointerAnimation::OnUpdate() {
  if (!_isTuning) return;
  if (_elapsed > _animationParams.duration) return StopTuning();
  // Progress is taken before the frame's time is added, so the first update still uses the
  // starting values.
  const float k = _animationParams.Progress(_elapsed);
  _degree = Blend(_degreeFrom, _degreeTo, k);
  _upDuration = Blend(_upDurationFrom, _upDurationTo, k);
  _downDuration = Blend(_downDurationFrom, _downDurationTo, k);
  _elapsed += GetRuntime().DeltaTime();
}

void LuckySpinPointerAnimation::Animate() {
  // Pins can pass faster than a swing lasts, so the running one is ended first; otherwise two
  // sequences would turn the same node.
  _seq.Kill();
  _seq = Tweens::Sequence(*this)
             .Append(Tweens::Rotate(GetNode(), _degree, _upDuration).SetEase(Ease::OutQuad))
             .Append(Tweens::Rotate(GetNode(), 0, _downDuration).SetEase(Ease::InQuad));
}

void LuckySpinPointerAnimation::KillAnimations() {
  _seq.Kill();
  StopTuning();
}

void LuckySpinPointer::SetPins(std::vector<Ref<Node>> pins, Ref<Node> hub) {
  _pins = std::move(pins);
  _hub = std::move(hub);
}

void LuckySpinPointer::OnSpinStarted(LuckySpinAnimationParams params) {
  _pointerAnimation->SetAnimationParam(std::move(params));
  _pointerAnimation->OnSpinStarted();
}

void LuckySpinPointer::EnableCollider() {
  _isColliderEnabled = true;
  // The wheel may have moved while detection was off, so the comparison starts from the present
  // angles.
  _lastAngles = PinAngles();
}

void LuckySpinPointer::DisableCollider() {
  _isColliderEnabled = false;
  _lastAngles.clear();
}

std::vector<float> LuckySpinPointer::PinAngles() const {
  std::vector<float> angles;
  if (!_hub) return angles;
  const Vec2 centre = _hub->WorldPosition();
  const float pointer = Degrees(GetNode().WorldPosition() - centre);
  for (const Ref<Node>& pin : _pins) {
    // An inactive pin still takes a place, which keeps the angles in step with the pins. Its NAN
    // fails each comparison with the reach, so it cannot count as crossing, nor can it in the
    // frame in which it becomes active.
    angles.push_back(pin->IsActive() ? Folded(Degrees(pin->WorldPosition() - centre) - pointer) : NAN);
  }
  return angles;
}

void LuckySpinPointer::OnUpdate() {
  if (!_isColliderEnabled) return;
  const std::vector<float> angles = PinAngles();
  for (std::size_t index = 0; index < angles.size() && index < _lastAngles.size(); ++index) {
    // From -4 to 3 is a crossing. From 178 to -179 the sign changes too, but on the far side of
    // the wheel, and the reach of 90 rules it out.
    const float before = _lastAngles[index];
    const float now = angles[index];
    // A pin that has crossed the pointer's line since the last frame, near the pointer rather than across the wheel.
    const bool crossed = std::abs(before) < PinReach && std::abs(now) < PinReach && (before < 0) != (now < 0);
    if (crossed && _pins[index]->Parent()) OnTriggerEnter(_pins[index]->Parent()->Name());
  }
  _lastAngles = angles;
}

void LuckySpinPointer::OnTriggerEnter(const std::string& name) {
  // The same name twice in a row gives one flick, so a pin that rocks back over the line does not
  // restart the swing. Neighbouring pins need parents with different names to be felt separately.
  if (name == _lastCollidedObjectName) return;
  _lastCollidedObjectName = name;
  _pointerAnimation->Animate();
}

}  // namespace Kelvo::Lumora::LiveEvents
