/*
 * Decides whether a player is offered the package that removes ads, and builds the popup for it.
 * The package and the waiting rule are fixed at construction; each call then looks at the player's
 * tally and level first, and only after that at the calendar's round.
 */
#include "server/features/remove_ad_offer.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/core/goods.h"
#include "server/features/features.h"

namespace Kelvo::Server {

using namespace Wire;

// The package is copied, but the calendar is kept by reference and must outlive the offer.
RemoveAdOffer::RemoveAdOffer(const Json& table, const Products& products, int interstitialsFromLevel,
                             const EventCalendar& calendar)
    : _fromLevel(interstitialsFromLevel), _calendar(calendar), _package(ProductNamed(products, table.at("product"))) {
  // Buying such a product is what sets the tally that ends the offer; another product would leave
  // it on sale after the purchase.
  if (!RemovesAds(_package.product_id))
    throw std::invalid_argument("the remove-ad offer sells a product that keeps ads");
  _rule.short_duration_minutes = ReadPositive(table, "short_wait_minutes");
  _rule.short_duration_max_count = ReadPositive(table, "short_waits");
  _rule.long_duration_minutes = ReadPositive(table, "long_wait_minutes");
  _rule.amount_multiplier = table.at("value_multiplier");
}

bool RemoveAdOffer::IsForSale(const Call& call) const {
  // The tally comes first, so the player is not loaded once ads are gone. The level is inclusive:
  // from level 20 on, a player at 20 gets the offer and one at 19 does not.
  return !call.Tally(AdsRemovedTally) && LoadPlayer(call).level >= _fromLevel;
}

std::optional<PopupOfferT> RemoveAdOffer::Offer(const Call& call) const {
  if (!IsForSale(call)) return std::nullopt;
  const std::optional<ScheduledEvent> round = _calendar.Current(call, EventKind::RemoveAdOffer);
  if (!round || !round->eligible) return std::nullopt;
  PopupOfferT offer;
  offer.offer_id = round->id;
  offer.expire_seconds = round->SecondsLeft(call.now);
  offer.analytics_content_id = "remove_ad";
  offer.purchase_packages.push_back(Boxed(_package));
  offer.offer_data.Set(RemoveInterstitialAdOfferT(_rule));
  return offer;
}

}  // namespace Kelvo::Server
