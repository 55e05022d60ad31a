#pragma once

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "kit/icons/icon_view_base.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/model/race_car_model.h"

namespace Kelvo::Lumora::Ui {
class HitAnimation;
class RankArrow;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::CarRace {

class RaceCar;

// The race's town icon: "EventIcon"'s nodes with the rank "Rank", the status word "Status", the gained points
// "Gained", a small car "Car", a shake clip "Score" on the animator "Shake", the arrow "RankArrow" of a changed place,
// and the button's hit animation where the car arrives.
class CarRaceIconView final : public MainScene::IconViewBase {
 public:
  static constexpr float ScoreAnimationDuration = 1.05f;

  Task<> UpdateRank(int value, bool isAnimated);
  void SetRaceStateText(MyRaceState raceState, MyRacerState racerState, RaceEventState eventState, bool isPreview);
  // Follows the other icons' first phase; the car drives in with the points.
  void AnimateScoreUpdate(int diff, float phase1Duration, float phase1DelayAfter, RaceCarModel car);
  Task<> PlayOnlyShakeAnimation();
  void OnConnectionStatusChanged(bool isConnected) override;

 private:
  Task<> AnimateScore(int diff, float delay, RaceCarModel car);
  Task<> UpdateScore(int diff);
  void ShowRank();
  void SetRankText(int rank);

  Child<Text> _rank{this, "Rank"};
  Child<Text> _status{this, "Status"};
  Child<Text> _gained{this, "Gained"};
  Child<RaceCar> _car{this, "Car"};
  Child<Animator> _shake{this, "Shake"};
  Child<Ui::RankArrow> _rankArrow{this, "RankArrow", Presence::Optional};
  Child<Ui::HitAnimation> _hitAnimation{this, "Button", Presence::Optional};
  int _currentRank = 0;
  bool _isOnline = true;
  bool _updateInProgress = false;
  Tween _statusPulse;
  Tween _textSequence;
};

}  // namespace Kelvo::Lumora::CarRace
