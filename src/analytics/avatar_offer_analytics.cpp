/*
 * Reports the avatar offer's opening and its purchases, each as a readable log line and as an
 * "avatar_offer" event with the same fields. The opening and the purchase of all bundles share
 * LogStorePrice, which takes the price from the store product, while a single bundle bought for
 * coins builds its own event. The bundle lists are flattened to text by IdsOf before they are sent
 * as the prize.
 */
#include "analytics/avatar_offer_analytics.h"

#include "app/shop/model/pm_purchase_model.h"
#include "meta/offers/model/avatar_offer_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr char EventName[] = "avatar_offer";
constexpr char PrizeType[] = "avatar set";
constexpr char CoinCurrency[] = "Coin";
constexpr char LineFormat[] =
    "[{0}] town: {1} level: {2} action: {3} price: {4} priceCurrency: {5} prize: {6} prizeType: {7} productId: {8}";

// Gives the text of whichever alternative the parameter holds, so the log line can show the same
// town and level that the event sends.
std::string TextOf(const Parameter& parameter) {
  return std::visit(
      [](const auto& value) -> std::string {
        // Null needs its own branch to appear as empty text; fmt would print it as a pointer.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::nullptr_t>) {
          return "";
        } else {
          return fmt::format("{0}", value);
        }
      },
      parameter.value);
}

// Every id is followed by a semicolon, the last one too, and an empty or fully filtered list gives
// an empty text. With bundles 3, 7 and 12, of which 7 cannot be bought, the filtered result is
// "3;12;".
std::string IdsOf(const std::vector<Offers::AvatarOfferBundle>& bundles, bool purchasableOnly) {
  std::string ids;
  for (const Offers::AvatarOfferBundle& bundle : bundles) {
    if (!purchasableOnly || bundle.canBuy) ids += fmt::format("{0};", bundle.bundleId);
  }
  return ids;
}

}  // namespace

std::string AvatarOfferAnalytics::GetBundleIds(const std::vector<Offers::AvatarOfferBundle>& bundles) {
  return IdsOf(bundles, false);
}

std::string AvatarOfferAnalytics::GetPurchasableBundleIds(const std::vector<Offers::AvatarOfferBundle>& bundles) {
  return IdsOf(bundles, true);
}

void AvatarOfferAnalytics::LogAvatarOfferOpen(const Shop::PMPurchaseItem& purchaseItem,
                                              const std::vector<Offers::AvatarOfferBundle>& bundles) {
  LogStorePrice("LogAvatarOfferOpen", "open", purchaseItem, GetBundleIds(bundles));
}

void AvatarOfferAnalytics::LogAvatarOfferPurchaseAll(const Shop::PMPurchaseItem& purchaseItem,
                                                     const std::vector<Offers::AvatarOfferBundle>& bundles) {
  // The canBuy flags are read during this call, so a bundle whose flag is already cleared is left
  // out of the prize.
  LogStorePrice("LogAvatarOfferPurchaseAll", "success", purchaseItem, GetPurchasableBundleIds(bundles));
}

void AvatarOfferAnalytics::LogStorePrice(const char* method, const char* action,
                                         const Shop::PMPurchaseItem& purchaseItem, std::string prize) {
  // Fetched once and used for both outputs, so the log line and the event agree on town and level.
  const Parameter town = TownParameter();
  const Parameter level = Level();
  Log(fmt::format(LineFormat, method, TextOf(town), TextOf(level), action, purchaseItem.product.price,
                  purchaseItem.product.currency, prize, PrizeType, purchaseItem.ProductId()));
  // The prize is moved into the event, so this must come after the log line has read it.
  Send(EventName, {town,
                   level,
                   {"action", std::string(action)},
                   {"price", purchaseItem.product.price},
                   {"price_currency", purchaseItem.product.currency},
                   {"prize", std::move(prize)},
                   {"prize_type", std::string(PrizeType)},
                   {"product_id", purchaseItem.ProductId()}});
}

void AvatarOfferAnalytics::LogAvatarOfferCoin(int64_t cost, int bundleId) {
  const Parameter town = TownParameter();
  const Parameter level = Level();
  Log(fmt::format(LineFormat, "LogAvatarOfferCoin", TextOf(town), TextOf(level), "success", cost, CoinCurrency,
                  bundleId, PrizeType, ""));
  // Cost and bundle id go out as integers, unlike the texts of the store path: bundle 7 is the
  // number 7 here, not "7;". The product id is sent empty so that the event keeps the same set of
  // keys.
  Send(EventName, {town,
                   level,
                   {"action", std::string("success")},
                   {"price", cost},
                   {"price_currency", std::string(CoinCurrency)},
                   {"prize", static_cast<int64_t>(bundleId)},
                   {"prize_type", std::string(PrizeType)},
                   {"product_id", std::string()}});
}

}  // namespace Kelvo::Lumora::Analytics
