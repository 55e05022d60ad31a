#pragma once

#include "engine/view.h"

namespace Kelvo::Engine {
class Animator;
}

namespace Kelvo::Lumora::LiveEvents {

// The bulbs around the wheel, a state machine of the template's: idle, running while the wheel turns, and flashing
// for a result, from which "RewardtoLoop" takes them back to running.
class LuckySpinLightGroup final : public Component {
 public:
  void PlayIdleAnim();
  void PlaySpinAnim();
  void PlayRewardAnim();
  void PlaySpinToIdle();
  void PlayRewardToLoopAnim();

 private:
  static constexpr const char* LoopToIdle = "LoopToIdle";
  static constexpr const char* IdleToLoop = "IdleToLoop";
  static constexpr const char* Reward = "Reward";
  static constexpr const char* RewardToLoop = "RewardtoLoop";

  // The state machine on the same node.
  Animator& GetAnimator();
};

// The sweep of light over the wheel when a new stage brings new rewards; it switches itself off at its end.
class LuckySpinUpdate final : public Component {
 public:
  void PlayAnimation();
  void OnAnimationFinished();

 private:
  void OnAwake() override;
  Animator& GetAnimator();
};

}  // namespace Kelvo::Lumora::LiveEvents
