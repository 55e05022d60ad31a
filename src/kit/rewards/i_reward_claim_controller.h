#pragma once

#include "engine/core.h"
#include "kit/rewards/reward_animation_params.h"

namespace Kelvo::Lumora::MainScene {

// Shows a reward flying to where it is counted. It never changes the player.
class IRewardClaimController {
 public:
  virtual ~IRewardClaimController() = default;

  // Ends when the reward has landed, or at once if its kind does not fly.
  virtual Task<> PlayParticleAnimation(RewardAnimationParams params) = 0;
};

}  // namespace Kelvo::Lumora::MainScene
