#pragma once

#include "kit/rewards/reward_base_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Wire {
struct Item;
}

// Turns the server's goods into rewards. Nothing here fails: a hammer, or a good this version does not know, becomes
// the empty reward.
namespace Kelvo::Lumora::Shop::RewardUnpackHelper {

RewardBaseModel UnpackReward(const Wire::ItemDataUnion& data);
RewardBaseModel UnpackReward(const Wire::Item& item);
// One reward for each item, the empty ones included.
RewardList UnpackReward(const std::vector<std::unique_ptr<Wire::ItemT>>& items);

RewardBaseModel UnpackMod(const Wire::ModT& mod);
RewardBaseModel UnpackCardPackReward(const Wire::CardPackT& pack);
RemoteChestModel UnpackChest(const Wire::RemoteChestT& chest);
BookCompleteRewardModel UnpackBookComplete(const Wire::BookCompleteT& book, RewardList rewards);

// None for a type this version does not know.
BoosterType ConvertBoosterType(Wire::BoosterType type);

}  // namespace Kelvo::Lumora::Shop::RewardUnpackHelper
