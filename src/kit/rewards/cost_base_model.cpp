/*
 * Translates a cost record from the server into the CostBaseModel that features show and charge.
 * CreateCostModel chooses by the kind of cost and hands an item cost to UnpackCostItemModel, which
 * chooses again by the kind of item. Details pass through Require on the way, so a record without
 * them ends in an exception instead of a price of 0.
 */
#include "kit/rewards/cost_base_model.h"

#include "engine/core.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Shop {
namespace {

// The reference returned points into the record itself, so it must not be kept longer than that
// record.
template <class Details>
const Details& Require(const Details* details) {
  if (!details) throw std::invalid_argument("The cost lacks the details of its kind");
  return *details;
}

CostBaseModel CreateBoosterCostModel(const Wire::BoosterT& booster) {
  // The cast below needs both booster enums to be numbered alike. A new booster on the server's
  // side has to be added to both, and to this upper bound.
  if (booster.type < Wire::BoosterType::NONE || booster.type > Wire::BoosterType::TILE_RETURN) {
    throw std::out_of_range("boosterType");
  }
  return {.type = CostType::Booster, .amount = booster.amount, .boosterType = static_cast<BoosterType>(booster.type)};
}

}  // namespace

std::string CostBaseModel::ToString() const {
  return fmt::format("CostModel = Type {0} amount {1}", EnumName(type), amount);
}

std::optional<CostBaseModel> CostHelper::CreateCostModel(const Wire::CostT& cost) {
  switch (cost.cost_type) {
    case Wire::CostType::NONE:
      return CostBaseModel{};
    case Wire::CostType::ITEM:
      return UnpackCostItemModel(Require(cost.cost_data.AsItemCost()));
    case Wire::CostType::PURCHASE:
      // `purchaseItem` stays null here. The feature has to look it up by this id before a
      // CostButton can show the price.
      return CostBaseModel{.type = CostType::Purchase,
                           .productId = Require(cost.cost_data.AsPurchaseCost()).product_id};
    case Wire::CostType::AD: {
      const auto& ads = Require(cost.cost_data.AsAdCost());
      return CostBaseModel{.type = CostType::Ad,
                           .requiredAdWatchCount = ads.required_ad_watch_count,
                           .watchedAdCount = ads.watched_ad_count};
    }
  }
  // Each case above returns or throws, so this is reached by a value that has no case.
  throw std::out_of_range("costType");
}

std::optional<CostBaseModel> CostHelper::UnpackCostItemModel(const Wire::ItemCostT& cost) {
  const Wire::ItemT& item = Require(cost.item.get());
  switch (item.type) {
    case Wire::ItemType::NONE:
      // A free price is a model of type None, which differs from the empty optional given for
      // modifiers and card packs.
      return CostBaseModel{};
    case Wire::ItemType::LIFE:
      return CostBaseModel{.type = CostType::Life, .amount = Require(item.data.AsLife()).amount};
    case Wire::ItemType::COIN:
      return CostBaseModel{.type = CostType::Coin, .amount = Require(item.data.AsCoin()).amount};
    case Wire::ItemType::STAR:
      return CostBaseModel{.type = CostType::Star, .amount = Require(item.data.AsStar()).amount};
    case Wire::ItemType::HAMMER:
      return CostBaseModel{.type = CostType::Hammer, .amount = Require(item.data.AsHammer()).amount};
    case Wire::ItemType::BOOSTER:
      return CreateBoosterCostModel(Require(item.data.AsBooster()));
    case Wire::ItemType::MOD:
    case Wire::ItemType::CardPack:
      // These kinds are known, so they give an empty result where an unknown kind throws.
      return std::nullopt;
    default:
      throw std::out_of_range("itemType");
  }
}

}  // namespace Kelvo::Lumora::Shop
