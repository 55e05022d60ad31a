#pragma once

#include <functional>

#include "engine/motion/animator.h"
#include "engine/motion/curve.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/car_race/model/race_car_model.h"

namespace Kelvo::Lumora::CarRace {

class CarWayPoint;

// A car of the race track: it idles where its racer stood when the race was last seen, drives to where the racer
// stands now, or on past the finish line into the lane's cup, counting the racer's score up in its bubble. The race
// town icon uses one without a lane, only to drive it by a distance. Its template is "RaceCar", whose skins "Green"
// (the player's car) and "Orange" are the two bodies.
//
// On a lane the car is a child of the lane's `CarWayPoint`, so that both measure x alike.
// Attributes: move-curve (the ease of every move and wheel turn), wheel-circumference (pixels).
class RaceCar final : public Component {
 public:
  // How far past the finish line a finishing car drives, into its cup.
  static constexpr float CupDistance = 350;
  // Seconds for each hundred pixels of a finishing drive.
  static constexpr float FinishSecondsPerHundred = 0.17f;
  // When the cup is never reached, for instance because it is not there.
  static constexpr float CupFallbackSeconds = 5;

  // Without a lane only the skin is set.
  void Init(const RaceCarModel& model, CarWayPoint* wayPoint);
  // Drives along x by `byValue` pixels. `extraDistDuration` is the part of the time that the drive past the finish
  // line takes, which the score's count leaves out.
  void TranslatePosition(float byValue, float duration, float delay, float extraDistDuration,
                         std::function<void()> onComplete);
  // To the racer's current step.
  void AnimateToNewPosition(float delay, float duration, std::function<void()> onComplete);
  // Over the finish line and into the cup; `onReachToCup` runs once, when the car reaches the cup or at the latest
  // `CupFallbackSeconds` after the drive would have ended.
  void AnimateWin(int totalStepToFinish, std::function<void()> onReachToCup, float delay);
  bool ShouldMove() const;
  void KillAnims();

  const RaceCarModel& Model() const { return _model; }

 private:
  void Configure(const Attributes& attributes) override;
  void OnLateUpdate() override;
  void OnDestroy() override { KillAnims(); }

  void ConfigureCar();
  void SetSkin();
  void SetInitialPosition();
  void SetTooltip();
  void StartIdle(float delay);
  void RotateWheels(float distance, float duration, float delay);
  void AnimateTooltipText(float duration, float delay);
  void WakeUpCollider() { _colliderAwake = true; }
  void SleepCollider() { _colliderAwake = false; }
  void ReachCup();
  float StepDistance() const;

  Child<Animator> _skin{this, "Body"};
  Child<Node> _bodyTransform{this, "Body/Paint"};
  Child<Node> _rimLeft{this, "Body/RimLeft"};
  Child<Node> _rimRight{this, "Body/RimRight"};
  Child<Node> _tailLamp{this, "Body/TailLamp"};
  Child<Node> _toolTipParent{this, "Tooltip"};
  Child<Text> _tooltipText{this, "Tooltip/Text"};
  Curve _moveCurve;
  float _wheelCircumference = 62.831855f;

  CarWayPoint* _wayPoint = nullptr;
  RaceCarModel _model;
  bool _isConfigured = false;
  bool _colliderAwake = false;
  std::function<void()> _onReachToCup;
  Tween _cupCallbackTween;
  Tween _wakeTween;
  Tween _count;
  Tween _move;
  Tween _idle;
};

}  // namespace Kelvo::Lumora::CarRace
