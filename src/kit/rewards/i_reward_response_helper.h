#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Network {

// Card packs were received, so the art of their cards is about to be needed.
struct CardAssetDownloadRequiredSignal {
  Shop::RewardList cardRewardModels;
};

// Turns what the server grants into rewards, optionally gives them to the player, and announces any card packs.
class IRewardResponseHelper {
 public:
  virtual ~IRewardResponseHelper() = default;

  // One reward for each item, in the server's order.
  virtual Shop::RewardList Apply(const std::vector<std::unique_ptr<Wire::ItemT>>& serverRewardList,
                                 bool applyRewardsToPlayer) = 0;
  // Nothing for null.
  virtual std::optional<Shop::RewardBaseModel> ApplyCardPackReward(const Wire::CardPackT* cardPack,
                                                                   bool applyRewardsToPlayer) = 0;
};

}  // namespace Kelvo::Lumora::Network
