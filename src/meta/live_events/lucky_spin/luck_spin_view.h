#pragma once

#include <array>

#include "engine/motion/tween.h"
#include "engine/view.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Shop {
class GenericRewardView;
}

namespace Kelvo::Lumora::LiveEvents {

// One piece of the wheel: its reward, its colour by its place, and the glow of a won piece.
class LuckSpinPieceView final : public Component {
 public:
  void SetReward(const Shop::RewardBaseModel& reward);
  void ConfigureBackground(int index);
  void StartGlowAnimation();
  void StopGlowAnimation();
  // Fades the reward out, swaps it, and pops it back after a delay by its place in the sweep.
  Task<> PlayUpdateReward(int order, Shop::RewardBaseModel newReward);
  // "1.5h", or the whole minutes over a line break.
  // In the terms' language when given, else in English.
  static std::string GetDurationFormat(std::chrono::milliseconds duration, Terms* terms = nullptr);

 private:
  void KillAnimations();
  void OnDestroy() override { KillAnimations(); }

  Child<Image> _background{this, "Background"};
  Child<Image> _glow{this, "Glow"};
  Child<Shop::GenericRewardView> _rewardView{this, "Reward"};
  Child<Text> _modDurationText{this, "Duration"};
  Tween _glowSeq;
  Tween _refreshSequence;
  bool _animating = false;
};

// The wheel: eight pieces, a pointer that ticks at each pin, lights, and the turn that lands on the piece drawn in
// advance.
class LuckSpinView final : public Component {
 public:
  static constexpr int CircleAngle = 360;

  // Piece i shows reward i.
  void SetRewards(const Shop::RewardList& rewards);
  // Starts the turn to `resultIndex`; `OnSpinEnded` says when it is over.
  void Spin();
  Task<> PlaySpinResult(int pieceIndex);
  void PrepareNewSpin();
  // The stage's new rewards, swept in from the last won piece onwards.
  Task<> PlayUpdateRewardsAnim(Shop::RewardList newRewards);
  void PlayStartAnimation();

  // The turn in degrees from `currentAngle` that ends on the piece: more than the extra laps, clockwise, without
  // folding. `extraOffset` lies in -9..8.
  static float SpinDelta(int resultIndex, int pieceCount, float currentAngle, int extraLaps, int extraOffset);

  int16_t resultIndex = 0;
  Event<> OnSpinStarted;
  Event<> OnSpinEnded;

 private:
  static constexpr int ExtraLapsCount = 3;
  static constexpr float SpinDuration = 4.2f;

  void OnAwake() override;
  void OnUpdate() override;
  Task<> Turn();
  void Tick();
  void SetLights(bool running);

  Child<Node> _wheel{this, "Wheel"};
  Child<Node> _pointer{this, "Pointer"};
  Child<Node> _lights{this, "Lights"};
  Child<Node> _confettiLeft{this, "ConfettiLeft"};
  Child<Node> _confettiRight{this, "ConfettiRight"};
  std::array<LuckSpinPieceView*, 8> _pieces{};
  Tween _turn;
  Tween _tick;
  Tween _lightLoop;
  int _pinIndex = 0;
  int _lastPin = 0;
  bool _isTurning = false;
  float _turnStart = 0;
};

}  // namespace Kelvo::Lumora::LiveEvents
