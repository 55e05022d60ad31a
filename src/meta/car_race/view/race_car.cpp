/*
 * Places a car on its lane and plays its drive. Init puts it at its previous step and starts the
 * idle bob; AnimateToNewPosition or AnimateWin then moves it on, and both go through
 * TranslatePosition, which also turns the wheels and counts the step text. A winning drive ends in
 * ReachCup, called by the overlap check in OnLateUpdate or by a fallback timer.
 */
#include "meta/car_race/view/race_car.h"

#include <cmath>

#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/templates.h"
#include "meta/car_race/view/car_way_point.h"

namespace Kelvo::Lumora::CarRace {
namespace {

const ViewRegistration<RaceCar> Registration;

constexpr float MaxIdleDelay = 0.5f;
constexpr float IdleDrop = 1.5f;
constexpr float IdleLegSeconds = 0.1f;
// The collider stays asleep for the first moment of a finishing drive.
constexpr float ColliderWakeDelay = 0.15f;

}  // namespace

void RaceCar::Configure(const Attributes& attributes) {
  _moveCurve = Curve::Parse(attributes.GetText("move-curve", "0: 0; 1: 1 InOutSine"));
  _wheelCircumference = attributes.GetFloat("wheel-circumference", _wheelCircumference);
}

// Without a way point only the look is set, and a later call with one can still place the car.
// Once placed, a new call renews the model but does not move the car.
void RaceCar::Init(const RaceCarModel& model, CarWayPoint* wayPoint) {
  _model = model;
  _wayPoint = wayPoint;
  if (!_wayPoint) {
    SetSkin();
    return;
  }
  ConfigureCar();
}

void RaceCar::ConfigureCar() {
  if (_isConfigured) return;
  _isConfigured = true;
  SetSkin();
  SetInitialPosition();
  SetTooltip();
  // The random start keeps the cars from bobbing in step.
  if (_model.hasRacer) StartIdle(GetRandom().Range(0.f, MaxIdleDelay));
}

void RaceCar::SetSkin() {
  if (_model.hasRacer) _skin->SetSkin(_model.Type() == RaceCarType::Green ? "Green" : "Orange");
  _tailLamp->SetActive(_model.hasRacer);
}

// The previous step, not the current one, is where the coming drive begins. With the start at
// -300, a length of 600 and 30 steps, step 12 stands at -300 + 240 = -60.
void RaceCar::SetInitialPosition() {
  Node& node = GetNode();
  node.SetLocalPosition(
      {_wayPoint->InitialPositionForStep(_model.previousStep, _model.totalStep), node.LocalPosition().y});
}

void RaceCar::SetTooltip() {
  _toolTipParent->SetActive(_model.hasRacer);
  _tooltipText->SetText(std::to_string(_model.previousStep));
}

void RaceCar::StartIdle(float delay) {
  _idle.Kill();
  // Relative and back and forth: 1.5 down, then up again, 0.2 seconds a round. It moves the body
  // in y while the drive moves the car's node in x, so both can run together.
  _idle = Tweens::LocalMoveY(_bodyTransform, -IdleDrop, IdleLegSeconds)
              .SetRelative()
              .SetDelay(delay)
              .SetEase(Ease::Linear)
              .SetLoops(LoopForever, LoopType::Yoyo);
}

float RaceCar::StepDistance() const {
  if (!_wayPoint || _model.totalStep == 0) return 0;
  return _wayPoint->DistanceBetweenMinAndMax() / static_cast<float>(_model.totalStep);
}

// Steps gained must be above zero; a car that stands still or falls back does not count as moving.
bool RaceCar::ShouldMove() const {
  return _wayPoint && _model.totalStep != 0 &&
         StepDistance() * static_cast<float>(_model.currentStep - _model.previousStep) > 0;
}

// With 20 units a step, going from step 12 to 15 drives 60 units. Without a way point nothing
// moves and `onComplete` is not called.
void RaceCar::AnimateToNewPosition(float delay, float duration, std::function<void()> onComplete) {
  if (!_wayPoint) return;
  TranslatePosition(StepDistance() * static_cast<float>(_model.currentStep - _model.previousStep), duration, delay, 0,
                    std::move(onComplete));
}

void RaceCar::AnimateWin(int totalStepToFinish, std::function<void()> onReachToCup, float delay) {
  if (!_wayPoint) return;
  _onReachToCup = std::move(onReachToCup);
  const float distance = StepDistance() * static_cast<float>(totalStepToFinish) +
                         _wayPoint->DistanceBetweenMaxStepAndFinishLine() + CupDistance;
  const float duration = distance / 100 * FinishSecondsPerHundred;
  _cupCallbackTween.Kill();
  // Reports the win even if the overlap is never seen, for instance when the lane's cup is
  // switched off.
  _cupCallbackTween =
      Tweens::DelayedCall(*this, duration + delay + CupFallbackSeconds, [this] { ReachCup(); }).SetUnscaled();
  _wakeTween.Kill();
  _wakeTween = Tweens::DelayedCall(*this, delay + ColliderWakeDelay, [this] { WakeUpCollider(); }).SetUnscaled();
  // The part of the time that the stretch to the cup would take at even speed.
  const float extra = distance > 0 ? CupDistance / distance * duration : 0.f;
  TranslatePosition(distance, duration, delay, extra, {});
}

void RaceCar::TranslatePosition(float byValue, float duration, float delay, float extraDistDuration,
                                std::function<void()> onComplete) {
  _move.Kill();
  _move =
      Tweens::LocalMoveX(*this, GetNode().LocalPosition().x + byValue, duration).SetDelay(delay).SetEase(_moveCurve);
  // A drive of no length still reports its end.
  if (onComplete) _move.OnComplete(std::move(onComplete));
  RotateWheels(byValue, duration, delay);
  // The count waits a quarter of the drive and stops early by one and a half times the extra part.
  // A drive of 4 seconds with 0.4 extra counts for 4 - 0.6 - 1 = 2.4 seconds, starting 1 second
  // in. The result can fall below zero, which AnimateTooltipText raises to 0.
  AnimateTooltipText(duration - 1.5f * extraDistDuration - 0.25f * duration, delay + 0.25f * duration);
}

void RaceCar::RotateWheels(float distance, float duration, float delay) {
  const float angle = distance / _wheelCircumference * 360;
  for (Node* rim : {_rimLeft.Get(), _rimRight.Get()}) {
    // Brings the angle into 0 to 360, negative ones included: -90 becomes 270. Full turns from
    // earlier drives do not pile up.
    const float current = std::fmod(std::fmod(rim->Rotation(), 360.f) + 360.f, 360.f);
    rim->SetRotation(current);
    Tweens::Rotate(*rim, current - angle, duration).SetDelay(delay).SetEase(_moveCurve);
  }
}

void RaceCar::AnimateTooltipText(float duration, float delay) {
  // This car's own count only: the other cars count theirs at the same time.
  _count.Kill();
  _count = Tweens::Count(*this, _model.previousStep, _model.currentStep, std::max(duration, 0.f),
                         [this](int64_t value) { _tooltipText->SetText(std::to_string(value)); })
               .SetDelay(delay)
               .SetEase(Ease::Linear);
}

void RaceCar::OnLateUpdate() {
  if (!_colliderAwake || !_onReachToCup || !_wayPoint) return;
  const Node* cup = _wayPoint->Cup();
  if (!cup) return;
  const Rect car = GetNode().WorldRect();
  const Rect target = cup->WorldRect();
  // Only the x ranges are compared, so the heights of car and cup do not matter.
  if (car.max.x >= target.min.x && car.min.x <= target.max.x) ReachCup();
}

void RaceCar::ReachCup() {
  SleepCollider();
  // The callback is moved out of the field before it runs.
  if (const auto reached = std::move(_onReachToCup)) reached();
}

void RaceCar::KillAnims() {
  _move.Kill();
  _idle.Kill();
  _cupCallbackTween.Kill();
  _wakeTween.Kill();
  // The wheel tweens are not kept in fields, so they are stopped through their nodes.
  Tweens::Kill(*_rimLeft);
  Tweens::Kill(*_rimRight);
  _count.Kill();
}

}  // namespace Kelvo::Lumora::CarRace
