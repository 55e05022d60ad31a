#pragma once

#include <span>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Player {

// The one way in which rewards reach the player.
class IPlayerRewardApplier {
 public:
  virtual ~IPlayerRewardApplier() = default;

  // The whole list is one update of the player, and so one save and one sync. Avatar bundles are not granted here.
  virtual void ApplyRewardsList(std::span<const Shop::RewardBaseModel> rewards) = 0;
  void ApplyReward(const Shop::RewardBaseModel& reward) { ApplyRewardsList({&reward, 1}); }
};

}  // namespace Kelvo::Lumora::Player
