/*
 * Reports the endless offer's opening, clicks and purchases as one event told apart by its action,
 * and the chests won along it as another. The public offer methods differ in the action and in the
 * prices they prepare, and all end in LogEndlessOffer, which adds the town, level, step and offer
 * ids. Earned coins are reported separately through the currency analytics, so logging a purchase
 * or a chest win does not count its coins.
 */
#include "analytics/endless_offer_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/firebase_recommended_analytics.h"
#include "analytics/special_offer_analytics.h"
#include "app/shop/model/pm_purchase_model.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr char EndlessOfferEvent[] = "endless_offer";
constexpr char EndlessChestEvent[] = "endless_chest";

// Reads the parameter as an integer for the log line; any other alternative it may hold is shown
// as 0, while the event still sends the parameter unchanged.
int64_t NumberOf(const Platform::Parameter& parameter) {
  const auto* number = std::get_if<int64_t>(&parameter.value);
  return number ? *number : 0;
}

// An offer may have no asset config, and its key is then empty text.
std::string KeyOf(const Offers::PMPopupOffer& offer) {
  return offer.offerAssetConfig ? offer.offerAssetConfig->Key() : "";
}

}  // namespace

std::string EndlessOfferAnalytics::GetPrizeStr(const Shop::PMPurchaseItem& item) {
  return AnalyticsHelper::GetRewardAmounts(item.RawRewards());
}

// Despite its name this describes the rewards, not the price: it ends up as "prize_type", in the
// same order as the amounts from GetPrizeStr.
std::string EndlessOfferAnalytics::GetPriceTypeStr(const Shop::PMPurchaseItem& item) {
  return AnalyticsHelper::GetRewardNames(item.RawRewards());
}

// A missing product id is what marks an item as free, so no price is consulted.
bool EndlessOfferAnalytics::IsItemFree(const Shop::PMPurchaseItem& item) { return item.ProductId().empty(); }

EndlessOfferAnalytics::Prices EndlessOfferAnalytics::PricesOf(const Shop::PMPurchaseItem& item) {
  // A free item has the price "0", and its currency and product id keep their empty defaults.
  // Returning here also keeps the store product's fields out of a free item's report.
  if (IsItemFree(item)) return {.price = "0", .prize = GetPrizeStr(item), .prizeType = GetPriceTypeStr(item)};
  return {.price = item.product.price,
          .currency = item.product.currency,
          .prize = GetPrizeStr(item),
          .prizeType = GetPriceTypeStr(item),
          .productId = item.ProductId()};
}

void EndlessOfferAnalytics::LogEndlessOfferOpen(const Offers::EndlessOfferModel& model,
                                                Offers::SpecialOfferLocation location) {
  // Nothing has been chosen yet when the offer opens, so the price and prize fields are sent
  // empty; a free item differs by its "0".
  LogEndlessOffer(model, location, "open", {});
}

void EndlessOfferAnalytics::LogEndlessOfferButtonClick(const Offers::EndlessOfferModel& model,
                                                       const Shop::PMPurchaseItem& item,
                                                       Offers::SpecialOfferLocation location) {
  LogEndlessOffer(model, location, "click", PricesOf(item));
}

void EndlessOfferAnalytics::LogEndlessOfferPurchaseSuccess(const Offers::EndlessOfferModel& model,
                                                           const Shop::PMPurchaseItem& item,
                                                           Offers::SpecialOfferLocation location) {
  LogEndlessOffer(model, location, "success", PricesOf(item));
}

// Reports the rewards handed in by the caller instead of reading them from an item. Price "0" and
// the empty product id match what PricesOf gives for a free item, so both kinds of report read
// alike.
void EndlessOfferAnalytics::LogEndlessOfferFreeSuccess(const Offers::EndlessOfferModel& model,
                                                       const Shop::RewardList& rewards,
                                                       Offers::SpecialOfferLocation location) {
  LogEndlessOffer(model, location, "success",
                  {.price = "0",
                   .prize = AnalyticsHelper::GetRewardAmounts(rewards),
                   .prizeType = AnalyticsHelper::GetRewardNames(rewards)});
}

// The common end of the offer methods. Each field goes into the log line and the event, so a new
// one has to be added to both, and the log format's numbered places must keep matching its
// arguments.
void EndlessOfferAnalytics::LogEndlessOffer(const Offers::EndlessOfferModel& model,
                                            Offers::SpecialOfferLocation location, const char* action,
                                            const Prices& prices) {
  const Parameter town = TownParameter();
  const Parameter level = Level();
  // The count starts from 0 and the steps from 1, so a count of 4 is reported as step 5. The call
  // therefore has to come before the model counts the step as done if the step is to be the one
  // acted on.
  const int64_t step = int64_t{model.currentCount} + 1;
  const std::string locationName = SpecialOfferAnalytics::GetSpecialOfferLocationKey(location);
  Log(fmt::format(
      "{0} => town:{1}, Level: {2}, Action: {3}, Price: {4}, PriceCurrency: {5}, Prize: {6}, PrizeType: "
      "{7}, ProductId: {8}, Step: {9}, TrackingId: {10}, Key: {11}, Location: {12}, ContentId: {13}",
      EndlessOfferEvent, NumberOf(town), NumberOf(level), action, prices.price, prices.currency, prices.prize,
      prices.prizeType, prices.productId, step, model.offerId, KeyOf(model), locationName, model.analyticsContentId));
  // The sent event takes the same local values as the log line, so the two cannot differ in step
  // or location.
  Send(EndlessOfferEvent, {town,
                           level,
                           {"action", std::string(action)},
                           {"price", prices.price},
                           {"price_currency", prices.currency},
                           {"prize", prices.prize},
                           {"prize_type", prices.prizeType},
                           {"product_id", prices.productId},
                           {"step", step},
                           {"tracking_id", model.offerId},
                           {"key", KeyOf(model)},
                           {"location", locationName},
                           {"content_id", model.analyticsContentId}});
}

// A chest event carries no action, price or location, just the chest, its rewards and the offer it
// belongs to.
void EndlessOfferAnalytics::LogChestWin(int chestIndex, const Offers::EndlessOfferModel& model,
                                        const Shop::RewardList& chestRewards) {
  const Parameter town = TownParameter();
  const Parameter level = Level();
  const std::string prize = AnalyticsHelper::GetRewardAmounts(chestRewards);
  const std::string prizeType = AnalyticsHelper::GetRewardNames(chestRewards);
  // The step here is the count as it stands, without the one that LogEndlessOffer adds: with a
  // count of 5 this event says 5, where an offer event would say 6.
  Send(EndlessChestEvent, {town,
                           level,
                           {"chest", int64_t{chestIndex}},
                           {"prize", prize},
                           {"prize_type", prizeType},
                           {"step", int64_t{model.currentCount}},
                           {"tracking_id", model.offerId},
                           {"key", KeyOf(model)}});
  Log(
      fmt::format("{0} => town:{1}, Level: {2}, Chest: {3}, Prize: {4}, PrizeType: {5}, Step: {6}, TrackingId: {7}, "
                  "Key: {8}",
                  EndlessChestEvent, NumberOf(town), NumberOf(level), chestIndex, prize, prizeType, model.currentCount,
                  model.offerId, KeyOf(model)));
}

// Reports just the coins of an opened chest; the chest event itself comes from LogChestWin, so a
// caller that wants both must make both calls.
void EndlessOfferAnalytics::LogChestOpen(const Shop::RewardList& rewards) {
  LogEarnVirtualCurrency(EarnLocation::EndlessChest, rewards);
}

// Counts the coins of a free cell under its own location, which keeps them apart from those of the
// chests.
void EndlessOfferAnalytics::LogCellFreePurchase(const Shop::RewardList& rewards) {
  LogEarnVirtualCurrency(EarnLocation::Endless, rewards);
}

// Walks the list and reports each coin reward by itself, so rewards of 50 and 100 coins make two
// reports, not one of 150. A list without coins reports nothing.
void EndlessOfferAnalytics::LogEarnVirtualCurrency(EarnLocation location, const Shop::RewardList& rewards) {
  for (const Shop::RewardBaseModel& reward : rewards) {
    if (reward.type == Shop::PMPurchaseItemType::Coin) {
      _currency->EarnVirtualCurrency(location, static_cast<int32_t>(reward.amount));
    }
  }
}

}  // namespace Kelvo::Lumora::Analytics
