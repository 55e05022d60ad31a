#pragma once

#include "engine/core.h"
#include "kit/rewards/reward_animation_params.h"

namespace Kelvo::Lumora::MainScene {

class IRewardSpriteAnimationPlayerDelegate {
 public:
  virtual ~IRewardSpriteAnimationPlayerDelegate() = default;

  virtual Task<> GetRewardAnimationTask(RewardAnimationParams params) = 0;
};

// Shows several rewards as a grid of icons, and then has its delegate fly each one home.
class IRewardSpriteAnimationPlayer {
 public:
  virtual ~IRewardSpriteAnimationPlayer() = default;

  virtual void SetDelegate(Weak<IRewardSpriteAnimationPlayerDelegate> delegate) = 0;
  // Both end when every reward has landed. The order is among the reward animations, which lie just below particles.
  virtual Task<> AutoPlay(Shop::RewardList rewards, float delay, int layerSortingOrder, bool setToModelValues,
                          bool isTownContext) = 0;
  virtual Task<> AutoPlayParticlesOnly(Shop::RewardList rewards, bool setToModelValues, bool isTownContext) = 0;
};

}  // namespace Kelvo::Lumora::MainScene
