#pragma once

#include "server/core/call.h"
#include "server/features/live_events.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The offer that ends the ads between levels, for players who see them, in the rounds of the calendar's kind
// REMOVE_AD_OFFER, until they buy it. Whatever else removes ads (the shop's bundle) is sold to the same players only.
class RemoveAdOffer {
 public:
  // Throws for a product that is not sold or does not remove ads, or a wait that is not positive.
  RemoveAdOffer(const Json& table, const Products& products, int interstitialsFromLevel, const EventCalendar& calendar);

  // False once ads are gone, and while the player's level has no ads between levels.
  bool IsForSale(const Call& call) const;
  // Nothing while the ads' removal is not for sale, or between the offer's rounds.
  std::optional<Wire::PopupOfferT> Offer(const Call& call) const;

 private:
  int _fromLevel;
  const EventCalendar& _calendar;
  Wire::PurchasePackageT _package;
  Wire::RemoveInterstitialAdOfferT _rule;
};

}  // namespace Kelvo::Server
