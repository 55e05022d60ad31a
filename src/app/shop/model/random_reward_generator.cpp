/*
 * Builds made-up reward lists from the Random it is given. GetRewardList makes the full set, both
 * GetRandomRewards overloads take it shuffled and cut it short, and GetRandomForGiftBox makes just
 * coins and a pack. Packs come from GetPack, which derives each card's rarity from its number
 * through GetRarity.
 */
#include "app/shop/model/random_reward_generator.h"

#include <algorithm>
#include <stdexcept>

namespace Kelvo::Lumora::Shop::RandomRewardGenerator {
namespace {

// Must equal the length of GetRewardList: one coin reward, five boosters, stars, infinite life and
// a pack make 9. Were it larger, resize could pad the list with default rewards.
constexpr int KindCount = 9;

// Range leaves out its upper end, so the added one lets high itself be drawn.
int Between(Random& random, int low, int high) { return random.Range(low, high + 1); }

RewardBaseModel RandomPack(Random& random) {
  constexpr CardPackType Types[] = {CardPackType::Classic, CardPackType::Big, CardPackType::Jumbo};
  return RewardBaseModel::CardPack(GetPack(random, Between(random, 1, 9), Types[random.Range(0, 3)]));
}

RewardList Shuffled(Random& random) {
  RewardList list = GetRewardList(random);
  random.Shuffle(list);
  return list;
}

}  // namespace

RewardList GetRewardList(Random& random) {
  RewardList list{RewardBaseModel::Coins(Between(random, 10, 1000))};
  for (const BoosterType type : {BoosterType::Shuffle, BoosterType::MagicWand, BoosterType::ExtraSlot,
                                 BoosterType::TileReturn, BoosterType::Undo})
    list.push_back(RewardBaseModel::Boosters(type, Between(random, 1, 20)));
  list.push_back(RewardBaseModel::Stars(Between(random, 1, 20)));
  list.push_back(RewardBaseModel::InfiniteLife(std::chrono::milliseconds(Between(random, 1, 9))));
  list.push_back(RandomPack(random));
  return list;
}

RewardList GetRandomRewards(Random& random, int count) {
  RewardList list = Shuffled(random);
  // A count of 12 keeps all 9, and -3 gives an empty list.
  list.resize(std::clamp(count, 0, KindCount));
  return list;
}

RewardList GetRandomRewards(Random& random, int min, int max) {
  const int limit = std::min(max, KindCount);
  if (min < 0 || min > limit) throw std::out_of_range("The least number of rewards is above the most.");
  RewardList list = Shuffled(random);
  list.resize(random.Range(min, limit));
  return list;
}

RewardList GetRandomForGiftBox(Random& random) {
  RewardList list{RewardBaseModel::Coins(Between(random, 10, 1000))};
  list.push_back(RandomPack(random));
  return list;
}

CardPackRewardModel GetPack(Random& random, int cardCount, CardPackType packType) {
  // A count of zero or less gives a pack without cards, with cardAmount still as passed.
  CardPackRewardModel pack{.packType = packType, .cardAmount = cardCount};
  for (int index = 0; index < cardCount; ++index) {
    Cards::CardModel& card = pack.cards.emplace_back();
    card.number = Between(random, 1, 9);
    card.book = Between(random, 1, 12);
    card.isNew = random.Range(0, 2) == 1;
    // The number was drawn from 1 to 9, so GetRarity cannot throw here.
    card.rarity = GetRarity(card.number);
  }
  return pack;
}

Cards::Rarity GetRarity(int number) {
  if (number >= 1 && number <= 4) return Cards::Rarity::Common;
  if (number == 5 || number == 6) return Cards::Rarity::Uncommon;
  if (number == 7 || number == 8) return Cards::Rarity::Rare;
  if (number == 9) return Cards::Rarity::Epic;
  throw std::out_of_range("A card's number is 1 to 9.");
}

}  // namespace Kelvo::Lumora::Shop::RandomRewardGenerator
