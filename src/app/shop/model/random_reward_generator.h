#pragma once

#include "engine/core.h"
#include "engine/runtime/random.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Shop {

// Random rewards for previews of the reward screens. Nothing it makes is a grant: whoever pays it out applies it like
// any other reward list. Every range includes both its ends.
namespace RandomRewardGenerator {

// One of each kind in a fixed order: coins, the five boosters, stars, infinite life, a card pack.
RewardList GetRewardList(Random& random);
// The first `count` of the list, shuffled; all nine at most.
RewardList GetRandomRewards(Random& random, int count);
// From `min` up to but excluding min(max, 9) of them; throws std::out_of_range if `min` is above that.
RewardList GetRandomRewards(Random& random, int min, int max);
// Coins and a card pack.
RewardList GetRandomForGiftBox(Random& random);
CardPackRewardModel GetPack(Random& random, int cardCount, CardPackType packType);
// By the card's number within its book, 1 to 9; throws std::out_of_range for any other.
Cards::Rarity GetRarity(int number);

}  // namespace RandomRewardGenerator

}  // namespace Kelvo::Lumora::Shop
