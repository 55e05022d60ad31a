#pragma once

#include <array>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/live_events/lucky_spin/lucky_spin_wheel_animation_provider.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::LiveEvents {

// One piece of the wheel: its reward, its colour by its place, its pin, and the glow of a won piece.
class LuckSpinPieceView final : public Component {
 public:
  void Configure(int index, const Shop::RewardBaseModel& reward);
  void SetReward(const Shop::RewardBaseModel& reward);
  // Even pieces are yellow, odd ones red.
  void ConfigureBackground(int index);
  void StartGlowAnimation();
  void StopGlowAnimation();
  void PrepareForReuse();
  // The pin, which the pointer meets only while the wheel turns.
  void EnableCollider() { _dotCollider->SetActive(true); }
  void DisableCollider() { _dotCollider->SetActive(false); }
  Ref<Node> Pin() const { return Ref(&*_dotCollider); }
  // Fades the reward out, swaps it, and pops it back after a delay by its place in the sweep.
  Task<> PlayUpdateReward(int order, Shop::RewardBaseModel newReward);
  void FadeOut();
  void UpdateReward(int order, Shop::RewardBaseModel newReward);
  // "1.5h", or the whole minutes over a line break.
  // In the terms' language when given, else in English.
  static std::string GetDurationFormat(std::chrono::milliseconds duration, Terms* terms = nullptr);

 private:
  using Component::Configure;
  void KillAnimations();
  void OnDestroy() override { KillAnimations(); }

  Child<Image> _pieceHighlightImage{this, "Piece"};
  Child<Image> _pieceHighlightGlowImage{this, "Glow"};
  Child<Node> _background{this, "Highlight"};
  Child<Node> _dotCollider{this, "Dot"};
  Child<Shop::GenericRewardView> _rewardView{this, "Reward"};
  Child<Text> _modDurationText{this, "Duration"};
  Tween _glowSeq;
  Tween _refreshSequence;
  bool _animating = false;
};

class LuckySpinPointer;
class LuckySpinLightGroup;
class LuckySpinUpdate;

// The wheel: eight pieces, a pointer that ticks at each pin, lights, and the turn that lands on the piece drawn in
// advance.
class LuckSpinView final : public Component {
 public:
  // Piece i shows reward i.
  void SetRewards(const Shop::RewardList& rewards);
  // Starts the turn to `resultIndex`; `OnSpinEnded` says when it is over.
  void Spin();
  // The same turn at once, without its lights or events.
  void FakeSpin();
  Task<> PlaySpinResult(int pieceIndex);
  void PrepareNewSpin();
  // The stage's new rewards, swept in from the last won piece onwards.
  Task<> PlayUpdateRewardsAnim(Shop::RewardList newRewards);
  void PlayStartAnimation();
  void OnStartAnimationFinished();
  void EnableColliders();
  void DisableColliders();

  int16_t resultIndex = 0;
  Event<> OnSpinStarted;
  Event<> OnSpinEnded;

 private:
  void OnAwake() override;
  void OnDestroy() override;
  Task<> Turn(bool isFake);
  // On the wheel's own node.
  LuckySpinWheelAnimationProvider& AnimationProvider();

  Child<Node> _wheel{this, "Wheel"};
  Child<Node> _hub{this, "Hub"};
  Child<LuckySpinPointer> _pointer{this, "Pointer"};
  Child<LuckySpinLightGroup> _lightGroup{this, "Lights"};
  Child<LuckySpinUpdate> _updateAnimation{this, "Update"};
  Child<Node> _confettiLeft{this, "ConfettiLeft"};
  Child<Node> _confettiRight{this, "ConfettiRight"};
  std::array<LuckSpinPieceView*, 8> _pieces{};
  Tween _opening;
  // Counts the turns, so that one stopped by the next, or by the wheel's end, goes no further.
  int _turnSerial = 0;
  int _pinIndex = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
