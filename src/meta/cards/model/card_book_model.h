#pragma once

#include <string>
#include <vector>

#include "kit/rewards/card_model.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Wire {
struct BookT;
}

namespace Kelvo::Lumora::Cards {

// One book of the collection; it pays its rewards once, when every card has been collected.
struct CardBookModel {
  // Without its cards; whether it is open is the player's level's to say, not the server's.
  static CardBookModel From(const Wire::BookT& book, int playerLevel);

  bool IsLocked() const { return currentPlayerLevel < minTownId; }
  bool IsCompleted() const { return collectedCardCount == totalCardCount; }

  int id = 0;
  // Every card of the book, owned or not.
  std::vector<CardModel> cards;
  int totalCardCount = 0;
  int collectedCardCount = 0;
  // The collected count before the last pack was applied.
  int lastCardCount = 0;
  // Owned cards not yet seen.
  int notificationCount = 0;
  // The player level from which the book is open.
  int minTownId = 0;
  int currentPlayerLevel = 0;
  Shop::RewardList rewards;
  std::string chestSkin;
};

// A completed book that is waiting to be presented.
struct SetCompleteModel {
  // For the log: "{ Id: 2, LastStampCount: 8, TotalStampCount: 9, Rewards: ...}".
  std::string ToString() const;

  int id = 0;
  int lastCardCount = 0;
  int totalCardCount = 0;
  Shop::RewardList rewards;
};

}  // namespace Kelvo::Lumora::Cards
