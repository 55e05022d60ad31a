#pragma once

#include <functional>
#include <vector>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/view.h"
#include "meta/car_race/model/car_race_scene_model.h"

namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}
namespace Kelvo::Lumora::Ui {
class IPMProfilePictureProvider;
class PlayerAvatarView;
class RewardsTooltip;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::CarRace {

class CarWayPoint;
class RaceCar;

using RewardViews = std::vector<Ref<Shop::GenericRewardView>>;

// A lane's cup: gold, silver or bronze with its rewards, which a car that reaches it plays out ("SingleWin",
// "DoubleWin", "TripleWin" for the player's car, "OtherWin" for another's). While racing a tap shows what it pays.
class CarRaceCup final : public Component {
 public:
  void Init(const CupModel& model, bool withTooltip);
  void AnimateRewards(bool opponentWin);
  RewardViews GetActiveRewardViews() const;
  // With its closing sound, when it is open.
  void HideTooltip();

  // Raised when a tap opens the tooltip, so that the track can close any other.
  Event<> TooltipShown;

 private:
  void OnAwake() override;

  Child<Image> _cup{this, "Cup"};
  Child<Node> _sparkle{this, "Sparkle"};
  Child<Node> _rewards{this, "Rewards"};
  Child<Animator> _animator{this};
  Child<Ui::RewardsTooltip> _tooltip{this, "Tooltip"};
  Child<Button> _button{this, "Tap"};
  CupModel _model;
  bool _withTooltip = false;
};

// A racer's plate: the picture, the name or "you", and the medal once over the line.
class CarRacePlayerProfileView final : public Component {
 public:
  void Init(const CarRacePlayerProfileData& profile, Ui::IPMProfilePictureProvider& pictures);
  void ShowMedal(int rank);

 private:
  Child<Ui::PlayerAvatarView> _avatar{this, "Avatar"};
  Child<Text> _name{this, "Name"};
  Child<Image> _medal{this, "Medal"};
  Child<Node> _frame{this, "Plate"};
};

// The character beside the track, in the start, win or lose pose.
class CarRaceCharacterView final : public Component {
 public:
  void ShowWin();
  void ShowLose();

 private:
  Child<Node> _start{this, "Start"};
  Child<Node> _win{this, "Win"};
  Child<Node> _lose{this, "Lose"};
};

// Told by the scene view; the race scene's controller.
class ICarRaceSceneViewDelegate {
 public:
  virtual ~ICarRaceSceneViewDelegate() = default;

  virtual void OnCollectButtonClicked() = 0;
  virtual Task<bool> CheckConnection() = 0;
  virtual Task<> OnDismissButtonClicked() = 0;
  virtual void OnCupWinAnimationFinished(RaceCarModel model, RewardViews rewardViews) = 0;
};

// The race scene's screen: five lanes "Lane0" to "Lane4", each a `CarWayPoint` with its car "Car", cup "Cup" and
// plate "Profile"; the texts "Stage", "Objective", "Description" and "Result"; the buttons "Close" and "Collect" with
// its "CollectGlow".
class CarRaceSceneView final : public Component {
 public:
  void Init(CarRaceSceneModel model, Weak<ICarRaceSceneViewDelegate> delegate, Ui::IPMProfilePictureProvider& pictures);
  // Every car from its former step to its new one; `onComplete` follows the last car in rank order.
  void AnimateCars(float delay, std::function<void()> onComplete);
  void SetTouchEnable(bool isEnable);
  void SetCloseButtonVisibility(bool isVisible, float duration, float delay);
  bool ShouldAnyCarMove() const;

 private:
  void OnAwake() override;
  void ConfigureTexts();
  void AnimateResultText(MyRacerState state);
  Task<> AnimateCollectButton(bool isVisible, float delay);
  Task<> OnCollectClicked();
  void CupReachedAtIndex(int index, const RaceCarModel& model);

  Children<CarWayPoint> _lanes{this, "Lanes"};
  Child<Button> _close{this, "Close"};
  Child<Button> _collect{this, "Collect"};
  Child<Node> _collectGlow{this, "CollectGlow"};
  Child<Text> _stage{this, "Stage"};
  Child<Text> _objective{this, "Objective"};
  Child<Text> _description{this, "Description"};
  Child<Text> _result{this, "Result"};
  CarRaceSceneModel _model;
  Weak<ICarRaceSceneViewDelegate> _delegate;
  bool _isConfigured = false;
  bool _collectListening = false;
  Tween _closeTween;
};

}  // namespace Kelvo::Lumora::CarRace
