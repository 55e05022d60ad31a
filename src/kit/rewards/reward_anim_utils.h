#pragma once

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Shop::RewardAnimUtils {

// Swaps the most notable reward to the front: lives, else infinite life, coins, stars or boosters.
void PrioritySort(RewardList& rewards);

}  // namespace Kelvo::Lumora::Shop::RewardAnimUtils
