/*
 * Turns an offer into the parameters of its "open" and "success" events. The four public log
 * methods choose the event's name and pass on to `LogOfferOpen` or `LogOfferSuccess`. An opening
 * describes the whole offer, so `ParamListAsString` joins one property of its items into a
 * comma-separated text, with `EntryOf` reading the property from each item. A success describes
 * the bought item alone and adds its slot in the offer. Nothing is kept between calls; the clock
 * is needed only for the time left at an opening.
 */
#include "analytics/special_offer_analytics.h"

#include <fmt/ranges.h>

#include "analytics/analytics_helper.h"
#include "app/shop/model/pm_purchase_model.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// These names serve both as the event sent and as the first word of the log line. Opening and
// success share one name and are told apart by the "action" parameter.
constexpr char SpecialOfferEvent[] = "special_offer";
constexpr char ChooseOneOfferEvent[] = "choose_one_offer";

// In the order of `SpecialOfferLocation`.
constexpr const char* LocationNames[] = {"",
                                         "session_start",
                                         "out_of_live_close",
                                         "out_of_live_shop",
                                         "level_fail_ool",
                                         "level_fail_consecutive",
                                         "after_purchase_fail",
                                         "icon"};

// Any type other than the two named gives an empty text. `LogOfferSuccess` relies on this for an
// item without a discount, while `EntryOf` never asks for the name of `None`.
std::string DiscountTypeName(Shop::PMDiscountType type) {
  return type == Shop::PMDiscountType::Price ? "price" : type == Shop::PMDiscountType::Amount ? "amount" : "";
}

// Empty for an item without a discount.
std::optional<std::string> EntryOf(SpecialOfferAnalytics::EventParam param, const Shop::PMPurchaseItem& item) {
  using Param = SpecialOfferAnalytics::EventParam;
  const bool discounted = item.discountType != Shop::PMDiscountType::None;
  switch (param) {
    case Param::Price:
      return item.product.price;
    case Param::Currency:
      return item.product.currency;
    case Param::Sku:
      return item.ProductId();
    case Param::Amount:
      return AnalyticsHelper::GetRewardAmounts(item.RawRewards());
    case Param::CurrencyType:
      return AnalyticsHelper::GetRewardNames(item.RawRewards());
    case Param::DiscountValue:
      // No value, rather than an empty text, lets `ParamListAsString` leave the item out of the
      // list.
      return discounted ? std::optional(std::to_string(item.discountRate)) : std::nullopt;
    case Param::DiscountType:
      return discounted ? std::optional(DiscountTypeName(item.discountType)) : std::nullopt;
  }
  // Every enumerator returns inside the switch, so this is reached only by a value outside the
  // enum.
  return std::nullopt;
}

// An offer may have no asset config; the event then carries an empty key.
std::string AnalyticsKeyOf(const Offers::PMPopupOffer& offer) {
  return offer.offerAssetConfig ? offer.offerAssetConfig->AnalyticsKey() : "";
}

}  // namespace

std::string SpecialOfferAnalytics::ParamListAsString(EventParam param, const Offers::PMPopupOffer& offer) {
  std::vector<std::string> entries;
  for (const auto& item : offer.items) {
    // An item without an entry leaves no gap between the commas. For three items with the discount
    // types `None`, `Price` and `None`, the list is "price" and not ",price,", so the discount
    // lists can be shorter than the list of product ids and their places need not match. The items
    // are dereferenced unchecked, so none may be null.
    if (auto entry = EntryOf(param, *item)) entries.push_back(std::move(*entry));
  }
  // An offer without items, or a discount list in which no item has a discount, gives an empty
  // text.
  return fmt::format("{}", fmt::join(entries, ","));
}

int SpecialOfferAnalytics::GetOfferSlot(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem) {
  int slot = 1;
  for (std::size_t index = 0; index < offer.items.size(); ++index) {
    // The search goes on after a match, so of two items with the same product id the later one
    // gives the slot. In an offer of A, B and C, buying C matches at index 2 and gives 3.
    if (offer.items[index]->ProductId() == selectedItem.ProductId()) slot = static_cast<int>(index) + 1;
  }
  return slot;
}

std::string SpecialOfferAnalytics::GetSpecialOfferLocationKey(Offers::SpecialOfferLocation location) {
  const auto index = static_cast<std::size_t>(location);
  // The bound check keeps a location added to the enum without a name here from reading past the
  // table. Such a value gives an empty text, as does location 0; 7 is the last with a name,
  // "icon".
  return index < std::size(LocationNames) ? LocationNames[index] : "";
}

int64_t SpecialOfferAnalytics::RemainingSeconds(const Offers::PMPopupOffer& offer) const {
  // Zero is reported both for an offer without a time limit and for one that has expired.
  if (!offer.IsTimeBased()) return 0;
  // The cast drops the fraction of a second: 90.9 seconds left are reported as 90. An expiry
  // already passed gives a negative count, which the next line raises to 0.
  const auto left = std::chrono::duration_cast<std::chrono::seconds>(offer.expireDate - _time->Now()).count();
  return std::max<int64_t>(left, 0);
}

void SpecialOfferAnalytics::LogSpecialOfferOpen(const Offers::PMPopupOffer& offer,
                                                Offers::SpecialOfferLocation location) {
  LogOfferOpen(offer, location, SpecialOfferEvent, /*listsPrizes=*/true);
}

void SpecialOfferAnalytics::LogChooseOneOfferOpen(const Offers::PMPopupOffer& offer,
                                                  Offers::SpecialOfferLocation location) {
  LogOfferOpen(offer, location, ChooseOneOfferEvent, /*listsPrizes=*/false);
}

void SpecialOfferAnalytics::LogChooseOneOfferSuccess(const Offers::PMPopupOffer& offer,
                                                     const Shop::PMPurchaseItem& selectedItem,
                                                     Offers::SpecialOfferLocation location) {
  LogOfferSuccess(ChooseOneOfferEvent, offer, selectedItem, location);
}

void SpecialOfferAnalytics::LogSpecialOfferSuccess(const Offers::PMPopupOffer& offer,
                                                   const Shop::PMPurchaseItem& selectedItem,
                                                   Offers::SpecialOfferLocation location) {
  LogOfferSuccess(SpecialOfferEvent, offer, selectedItem, location);
}

void SpecialOfferAnalytics::LogOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location,
                                         const char* eventName, bool listsPrizes) {
  Log(fmt::format("{0} open: {1}", eventName, offer.offerId));
  // The list is built in steps so that the optional prize parameters stand between the currency
  // and the product id, where the success event has them too.
  Platform::Parameters parameters{TownParameter(),
                                  Level(),
                                  {"action", std::string("open")},
                                  {"price", ParamListAsString(EventParam::Price, offer)},
                                  {"price_currency", ParamListAsString(EventParam::Currency, offer)}};
  if (listsPrizes) {
    parameters.push_back({"prize", ParamListAsString(EventParam::Amount, offer)});
    parameters.push_back({"prize_type", ParamListAsString(EventParam::CurrencyType, offer)});
  }
  // These follow whether or not the prizes are listed. The remaining time is sent only with an
  // opening; a success carries "offer_slot" instead.
  parameters.insert(parameters.end(), {{"product_id", ParamListAsString(EventParam::Sku, offer)},
                                       {"key", AnalyticsKeyOf(offer)},
                                       {"tracking_id", offer.offerId},
                                       {"discount_value", ParamListAsString(EventParam::DiscountValue, offer)},
                                       {"discount_type", ParamListAsString(EventParam::DiscountType, offer)},
                                       {"remaining_time", RemainingSeconds(offer)},
                                       {"location", GetSpecialOfferLocationKey(location)},
                                       {"content_id", offer.analyticsContentId}});
  // The parameters are moved out here, so they must not be read after this call.
  Send(eventName, std::move(parameters));
}

void SpecialOfferAnalytics::LogOfferSuccess(const char* eventName, const Offers::PMPopupOffer& offer,
                                            const Shop::PMPurchaseItem& selectedItem,
                                            Offers::SpecialOfferLocation location) {
  Log(fmt::format("{0} success: {1} {2}", eventName, offer.offerId, selectedItem.ProductId()));
  // Both discount parameters are sent even without a discount, as empty texts, so a success has
  // the same set of parameters for every item. The check covers the rate alone, since
  // `DiscountTypeName` already gives an empty text for `None`.
  const bool discounted = selectedItem.discountType != Shop::PMDiscountType::None;
  // Price, prize, product and discount come from the bought item, while the key, the tracking id
  // and the content id come from the offer around it.
  Send(eventName, {TownParameter(),
                   Level(),
                   {"action", std::string("success")},
                   {"price", selectedItem.product.price},
                   {"price_currency", selectedItem.product.currency},
                   {"prize", AnalyticsHelper::GetRewardAmounts(selectedItem.RawRewards())},
                   {"prize_type", AnalyticsHelper::GetRewardNames(selectedItem.RawRewards())},
                   {"product_id", selectedItem.ProductId()},
                   {"key", AnalyticsKeyOf(offer)},
                   {"tracking_id", offer.offerId},
                   {"discount_value", discounted ? std::to_string(selectedItem.discountRate) : std::string()},
                   {"discount_type", DiscountTypeName(selectedItem.discountType)},
                   {"offer_slot", static_cast<int64_t>(GetOfferSlot(offer, selectedItem))},
                   {"location", GetSpecialOfferLocationKey(location)},
                   {"content_id", offer.analyticsContentId}});
}

}  // namespace Kelvo::Lumora::Analytics
