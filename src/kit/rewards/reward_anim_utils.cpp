/*
 * Walks the types from least to most notable and swaps each one found to the front, so the last
 * found wins: [Coin, Booster, Life] ends as [Life, Booster, Coin].
 */
#include "kit/rewards/reward_anim_utils.h"

#include <algorithm>

namespace Kelvo::Lumora::Shop {

void RewardAnimUtils::PrioritySort(RewardList& rewards) {
  using enum PMPurchaseItemType;
  for (const PMPurchaseItemType type : {Booster, Star, Coin, Mod, Life}) {
    const auto found = std::ranges::find(rewards, type, &RewardBaseModel::type);
    if (found != rewards.end()) std::iter_swap(rewards.begin(), found);
  }
}

}  // namespace Kelvo::Lumora::Shop
