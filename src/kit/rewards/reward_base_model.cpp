/*
 * Builds the rewards that need more than a type and an amount, and renders rewards as log text.
 * Each factory fills only the fields of its own kind, so the others keep the defaults that
 * comparisons such as `SameRewards` rely on. The text is nested: a reward with a card pack
 * includes the pack's text, which in turn includes that of each card.
 */
#include "kit/rewards/reward_base_model.h"

#include <fmt/format.h>

#include "engine/core.h"
#include "foundation/util/join_texts.h"

namespace Kelvo::Lumora::Shop {

// Adds up star values, not cards: new cards of 2 and 3 stars beside an old one of 4 give 5.
int CardPackRewardModel::NewStarCount() const {
  int stars = 0;
  for (const auto& card : cards) {
    if (card.isNew) stars += card.Star();
  }
  return stars;
}

std::string CardPackRewardModel::LogData() const {
  std::string text;
  for (size_t index = 0; index < cards.size(); ++index) {
    text += fmt::format("[{0}] => {{{1}}} \n\n", index, cards[index].ToString());
  }
  return text;
}

RewardBaseModel RewardBaseModel::Boosters(BoosterType boosterType, int64_t amount) {
  return {.type = PMPurchaseItemType::Booster, .amount = amount, .boosterType = boosterType};
}

// The period is also kept in `amount`, as milliseconds: one minute gives 60000. `UnpackMod` leaves
// `amount` at 0, so `duration` is the field that holds for both.
RewardBaseModel RewardBaseModel::InfiniteLife(std::chrono::milliseconds duration) {
  return {.type = PMPurchaseItemType::Mod, .amount = duration.count(), .duration = duration};
}

RewardBaseModel RewardBaseModel::CardPack(CardPackRewardModel pack) {
  return {.type = PMPurchaseItemType::Card, .cardPack = std::make_shared<CardPackRewardModel>(std::move(pack))};
}

RewardBaseModel RewardBaseModel::AvatarBundle(int bundleId) {
  return {.type = PMPurchaseItemType::Avatar, .amount = 1, .bundleId = bundleId};
}

std::string RewardBaseModel::ToString() const {
  // Decided by the pointer rather than the type, so a card reward without a pack gets the short
  // form below.
  if (cardPack) {
    return fmt::format("{{ Type: {0}, Amount: {1}, type: {2}, Amount: {3}, CardsCount: {4}, cards: {{{5}}}}}",
                       EnumName(type), amount, EnumName(cardPack->packType), cardPack->cardAmount,
                       cardPack->cards.size(), cardPack->LogData());
  }
  std::string text = fmt::format("{{ Type: {0}, Amount: {1} }}", EnumName(type), amount);
  if (type == PMPurchaseItemType::Booster) {
    text += fmt::format(", BoosterType: {0}, Amount: {1}", EnumName(boosterType), amount);
  } else if (type == PMPurchaseItemType::Mod) {
    text += fmt::format(", ModType: Infinite, Duration: {0}", duration.count());
  }
  return text;
}

std::string BookCompleteRewardModel::ToString() const {
  return fmt::format("BookId: {0}, Rewards: {1}, PreviousCardCount: {2}, CurrentCardCount: {3}", bookId,
                     JoinTexts(rewards, ","), previousCardCount, currentCardCount);
}

}  // namespace Kelvo::Lumora::Shop
