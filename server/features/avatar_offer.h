#pragma once

#include <map>

#include "server/core/call.h"
#include "server/features/live_events.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The sale of avatar bundles in a round of the calendar's kind AVATAR_OFFER: while it runs, each of its bundles sells
// for its coins, also in the profile's list, and all of them together for its store product. A player who owns every
// bundle of it, or has bought the product in the round, is offered nothing.
class AvatarOffer {
 public:
  // Throws for a bundle without a coin price, or a product that is not sold or grants anything but bundles.
  AvatarOffer(const Json& table, const Products& products, const EventCalendar& calendar);

  std::optional<Wire::PopupOfferT> Offer(const Call& call) const;
  // The offer's price of a bundle while the offer runs for the player.
  std::optional<Wire::CostT> PriceOf(const Call& call, int bundleId) const;
  // The product bought counts in the round that `offerId` names, which may have ended since, or without a name (0) in
  // the running one.
  void OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const;

 private:
  // The round in which the player may still buy.
  std::optional<ScheduledEvent> Running(const Call& call) const;
  static std::string BoughtTally(std::int64_t offerId);

  const EventCalendar& _calendar;
  Wire::PurchasePackageT _package;
  // In the table's order.
  std::vector<std::pair<int, Wire::CostT>> _bundles;
  int _sessionLimit = 0;
  int _dailyLimit = 0;
};

}  // namespace Kelvo::Server
