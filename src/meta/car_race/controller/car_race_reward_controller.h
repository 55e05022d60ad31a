#pragma once

#include "engine/core.h"
#include "meta/car_race/view/car_race_reward_animation.h"

namespace Kelvo::Lumora::CarRace {

// Plays the collect of a won race for the race scene: the rewards of the cup that the player's car reached fly to the
// middle, and after the tap the claimed rewards fly into the header.
class CarRaceRewardController final : public Object {
 public:
  // For a won race, before the collect.
  void InitializeView(CarRaceRewardAnimation::ParticleFlight flight);
  // `rewards` are the cup's views, `claimedRewards` what the claim paid. Ends before the tap.
  Task<> PlayRewardAnimation(RewardViews rewards, Shop::RewardList claimedRewards);
  // Ends when the tap's end has played.
  Task<> ShowClaimTextAnimation();

 private:
  Inject<CarRaceRewardAnimation> _animation{this};
};

}  // namespace Kelvo::Lumora::CarRace
