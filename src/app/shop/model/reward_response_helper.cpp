/*
 * Unpacks the server's rewards, applies them to the player if asked, and announces the card
 * rewards among them by a signal. The signal does not depend on the flag, so cards that are not
 * applied are announced too. Apply grants the list before it announces, while ApplyCardPackReward
 * announces first.
 */
#include "app/shop/model/reward_response_helper.h"

#include "app/player/i_player_reward_applier.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"
#include "kit/rewards/reward_unpack_helper.h"

namespace Kelvo::Lumora::Network {

Shop::RewardList RewardResponseHelper::Apply(const std::vector<std::unique_ptr<Wire::ItemT>>& serverRewardList,
                                             bool applyRewardsToPlayer) {
  Shop::RewardList rewards = Shop::RewardUnpackHelper::UnpackReward(serverRewardList);
  if (applyRewardsToPlayer && !rewards.empty()) _rewardApplier->ApplyRewardsList(rewards);
  NotifyPossibleCardAssets(rewards);
  KelvoLogger::Info("Applied Rewards:{0}", JoinTexts(rewards, ","));
  return rewards;
}

std::optional<Shop::RewardBaseModel> RewardResponseHelper::ApplyCardPackReward(const Wire::CardPackT* cardPack,
                                                                               bool applyRewardsToPlayer) {
  if (!cardPack) return std::nullopt;
  Shop::RewardBaseModel reward = Shop::RewardUnpackHelper::UnpackCardPackReward(*cardPack);
  NotifyPossibleCardAssets({reward});
  if (applyRewardsToPlayer) _rewardApplier->ApplyReward(reward);
  return reward;
}

void RewardResponseHelper::NotifyPossibleCardAssets(Shop::RewardList rewards) {
  // The list is this method's own copy, so dropping the other rewards leaves the one that Apply
  // returns whole. With no card left, no signal is fired.
  std::erase_if(rewards, [](const auto& reward) { return reward.type != Shop::PMPurchaseItemType::Card; });
  if (!rewards.empty()) _signals->Fire(CardAssetDownloadRequiredSignal{std::move(rewards)});
}

}  // namespace Kelvo::Lumora::Network
