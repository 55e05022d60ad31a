/*
 * Declares the injected helper that turns the server's rewards into model rewards and returns
 * them, whether or not the flag has them applied to the player.
 */
#pragma once

#include "engine/runtime/signal_bus.h"
#include "kit/rewards/i_reward_response_helper.h"

namespace Kelvo::Lumora::Player {
class IPlayerRewardApplier;
}

namespace Kelvo::Lumora::Network {

class RewardResponseHelper final : public Object, public IRewardResponseHelper {
 public:
  Shop::RewardList Apply(const std::vector<std::unique_ptr<Wire::ItemT>>& serverRewardList,
                         bool applyRewardsToPlayer) override;
  std::optional<Shop::RewardBaseModel> ApplyCardPackReward(const Wire::CardPackT* cardPack,
                                                           bool applyRewardsToPlayer) override;

 private:
  // Taken by value, since the list is filtered down to its card rewards and then moved into the
  // signal.
  void NotifyPossibleCardAssets(Shop::RewardList rewards);

  Inject<Player::IPlayerRewardApplier> _rewardApplier{this};
  Inject<SignalBus> _signals{this};
};

}  // namespace Kelvo::Lumora::Network
