/*
 * Maps the server's item union, mods, card packs, chests and completed books to the game's own
 * reward types. The other forms of an item lead to the overload that takes the union, which picks
 * the kind and hands mods and packs to their own functions. Whatever is not recognised ends as an
 * empty reward or as `BoosterType::None`, so callers have to expect those.
 */
#include "kit/rewards/reward_unpack_helper.h"

#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop::RewardUnpackHelper {

// An accessor yields null unless the union holds its type, so at most one branch applies and their
// order does not matter.
RewardBaseModel UnpackReward(const Wire::ItemDataUnion& data) {
  if (const auto* life = data.AsLife()) return RewardBaseModel::Lives(life->amount);
  if (const auto* coin = data.AsCoin()) return RewardBaseModel::Coins(coin->amount);
  if (const auto* star = data.AsStar()) return RewardBaseModel::Stars(star->amount);
  if (const auto* booster = data.AsBooster()) {
    return RewardBaseModel::Boosters(ConvertBoosterType(booster->type), booster->amount);
  }
  if (const auto* mod = data.AsMod()) return UnpackMod(*mod);
  if (const auto* pack = data.AsCardPack()) return UnpackCardPackReward(*pack);
  if (const auto* bundle = data.AsAvatarBundle()) return RewardBaseModel::AvatarBundle(bundle->id);
  return {};
}

// A serialized item is unpacked into its object form first, so that both forms share one mapping.
RewardBaseModel UnpackReward(const Wire::Item& item) {
  Wire::ItemT unpacked;
  item.UnPackTo(&unpacked);
  return UnpackReward(unpacked.data);
}

RewardList UnpackReward(const std::vector<std::unique_ptr<Wire::ItemT>>& items) {
  RewardList rewards;
  for (const auto& item : items) rewards.push_back(UnpackReward(item->data));
  return rewards;
}

RewardBaseModel UnpackMod(const Wire::ModT& mod) {
  if (mod.type != Wire::ModType::INFINITE_LIFE) return {};
  const auto* period = mod.data.AsInfiniteLife();
  // A missing period counts as zero milliseconds, which still gives a Mod reward and not an empty
  // one.
  return {.type = PMPurchaseItemType::Mod, .duration = std::chrono::milliseconds{period ? period->duration : 0}};
}

RewardBaseModel UnpackCardPackReward(const Wire::CardPackT& pack) {
  // The cast carries the server's number over unchanged, so the two numberings must stay equal.
  // The stated amount is kept beside the cards and not derived from them.
  CardPackRewardModel model{.packType = static_cast<CardPackType>(pack.pack_type), .cardAmount = pack.amount};
  for (const auto& card : pack.cards) model.cards.push_back(Cards::CardModel::From(*card));
  return RewardBaseModel::CardPack(std::move(model));
}

RemoteChestModel UnpackChest(const Wire::RemoteChestT& chest) { return {UnpackReward(chest.rewards), chest.skin}; }

BookCompleteRewardModel UnpackBookComplete(const Wire::BookCompleteT& book, RewardList rewards) {
  return {book.book_id, std::move(rewards), book.previous_card_count, book.current_card_count};
}

BoosterType ConvertBoosterType(Wire::BoosterType type) {
  // The cast relies on both enums using the same numbers from UNDO to TILE_RETURN. A booster
  // numbered above that range becomes None until the upper bound is moved.
  const bool isKnown = type >= Wire::BoosterType::UNDO && type <= Wire::BoosterType::TILE_RETURN;
  return isKnown ? static_cast<BoosterType>(type) : BoosterType::None;
}

}  // namespace Kelvo::Lumora::Shop::RewardUnpackHelper
