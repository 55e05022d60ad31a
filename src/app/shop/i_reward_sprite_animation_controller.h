#pragma once

#include "engine/runtime/task.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Shop {

// Flies granted rewards to their counters, at once or in its turn in the current context of the action queue.
// The main scene exports it.
class IRewardSpriteAnimationController {
 public:
  virtual ~IRewardSpriteAnimationController() = default;

  // Lays the rewards out on a grid first.
  virtual Task<> AutoPlay(RewardList rewards, bool runInCurrentQueue, float delay, int layerSortingOrder,
                          bool setToModelValues, bool isTownContext) = 0;
  virtual Task<> AutoPlayParticlesOnly(RewardList rewards, bool runInCurrentQueue, bool setToModelValues,
                                       bool isTownContext) = 0;
};

}  // namespace Kelvo::Lumora::Shop
