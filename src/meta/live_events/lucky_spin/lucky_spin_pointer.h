#pragma once

#include <string>
#include <vector>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/live_events/lucky_spin/lucky_spin_wheel_animation_provider.h"

namespace Kelvo::Lumora::LiveEvents {

// The tick of the pointer's picture as a pin pushes it: sharp and quick while the wheel turns fast, softer and slower
// as it comes to rest, blended along the turn's own curve by the time since it began.
//
// Attributes: degree (from and to), up (seconds, from and to), down (seconds, from and to).
class LuckySpinPointerAnimation final : public Component {
 public:
  void SetAnimationParam(LuckySpinAnimationParams params) { _animationParams = std::move(params); }
  // Starts the tick's shape over for a turn of these params.
  void OnSpinStarted();
  void Animate();
  void KillAnimations();

  float Degree() const { return _degree; }
  float UpDuration() const { return _upDuration; }
  float DownDuration() const { return _downDuration; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnUpdate() override;
  void OnDestroy() override { KillAnimations(); }
  void StopTuning() { _isTuning = false; }

  float _upDurationFrom = 0.03f;
  float _upDurationTo = 0.09f;
  float _downDurationFrom = 0.05f;
  float _downDurationTo = 0.14f;
  float _degreeFrom = 26;
  float _degreeTo = 14;
  LuckySpinAnimationParams _animationParams;
  float _degree = 0;
  float _upDuration = 0;
  float _downDuration = 0;
  float _elapsed = 0;
  bool _isTuning = false;
  Tween _seq;
};

// The pointer at the top of the wheel. While its trigger is on it meets the pins of the pieces as they pass under it,
// and ticks once for each pin, never twice in a row for the same one.
class LuckySpinPointer final : public Component {
 public:
  // The pins, each a node whose parent's name is the piece's; the wheel's centre is `hub`'s.
  void SetPins(std::vector<Ref<Node>> pins, Ref<Node> hub);
  void OnSpinStarted(LuckySpinAnimationParams params);
  void EnableCollider();
  void DisableCollider();
  // A pin has come under the pointer.
  void OnTriggerEnter(const std::string& name);

 private:
  void OnUpdate() override;
  // Where each pin stands from the pointer, in degrees about the wheel's centre.
  std::vector<float> PinAngles() const;

  Child<LuckySpinPointerAnimation> _pointerAnimation{this, "Image"};
  std::vector<Ref<Node>> _pins;
  Ref<Node> _hub;
  std::vector<float> _lastAngles;
  std::string _lastCollidedObjectName;
  bool _isColliderEnabled = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
