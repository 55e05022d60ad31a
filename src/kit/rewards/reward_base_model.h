#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/model/booster_type.h"
#include "kit/rewards/card_model.h"

namespace Kelvo::Lumora::Shop {

// Mod is a period of infinite lives. Hammers are never granted as rewards.
enum class PMPurchaseItemType { None, Life, Coin, Star, Booster, Mod, Avatar, Card };

// Numbered like the server's.
enum class CardPackType : int8_t { None, Classic, Big, Jumbo };

struct CardPackRewardModel {
  // The star values of the cards marked new.
  int NewStarCount() const;
  std::string LogData() const;

  CardPackType packType = CardPackType::None;
  std::vector<Cards::CardModel> cards;
  // The number of cards as the server states it.
  int64_t cardAmount = 0;
};

// A reward of any kind, cheap to copy. The default value is the empty reward, which grants nothing.
struct RewardBaseModel {
  static RewardBaseModel Lives(int64_t amount) { return {.type = PMPurchaseItemType::Life, .amount = amount}; }
  static RewardBaseModel Coins(int64_t amount) { return {.type = PMPurchaseItemType::Coin, .amount = amount}; }
  static RewardBaseModel Stars(int64_t amount) { return {.type = PMPurchaseItemType::Star, .amount = amount}; }
  static RewardBaseModel Boosters(BoosterType boosterType, int64_t amount);
  static RewardBaseModel InfiniteLife(std::chrono::milliseconds duration);
  static RewardBaseModel CardPack(CardPackRewardModel pack);
  static RewardBaseModel AvatarBundle(int bundleId);

  bool IsEmpty() const { return type == PMPurchaseItemType::None; }
  std::string ToString() const;

  PMPurchaseItemType type = PMPurchaseItemType::None;
  // The count of lives, coins, stars or boosters; 1 for an avatar bundle; 0 for a card pack and for infinite life
  // that the server sent.
  int64_t amount = 0;

  // Each of these belongs to one kind, and keeps its default in the others.
  BoosterType boosterType = BoosterType::None;
  std::chrono::milliseconds duration{};
  // Shared by all copies, so that the pack opening sees which cards turned out new when the pack was applied.
  std::shared_ptr<CardPackRewardModel> cardPack;
  int bundleId = 0;
};

using RewardList = std::vector<RewardBaseModel>;

namespace RewardsHelper {

inline bool SameTypes(const RewardBaseModel& a, const RewardBaseModel& b) { return a.type == b.type; }
// Whether two rewards may be shown merged into one.
inline bool SameRewards(const RewardBaseModel& a, const RewardBaseModel& b) {
  return SameTypes(a, b) && a.boosterType == b.boosterType;
}

}  // namespace RewardsHelper

// A chest whose contents and look the server defines.
struct RemoteChestModel {
  bool IsAvailable() const { return !rewards.empty() && !skin.empty(); }

  RewardList rewards;
  std::string skin;
};

struct BookCompleteRewardModel {
  std::string ToString() const;

  int bookId = 0;
  RewardList rewards;
  int previousCardCount = 0;
  int currentCardCount = 0;
};

}  // namespace Kelvo::Lumora::Shop
