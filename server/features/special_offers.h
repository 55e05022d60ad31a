#pragma once

#include "server/core/call.h"
#include "server/features/live_events.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The sales that pop up over the town in a round of the calendar's kind SPECIAL_OFFERS: each is laid out in one of
// the game's templates and sells its own products, until the player has bought one of them. The template "ChooseOne"
// is the offer of three packs and their bundle, of which the player buys one.
class SpecialOffers {
 public:
  // Throws for an offer that names an unknown template, no product or one that is not sold.
  SpecialOffers(const Json& table, const Products& products, const EventCalendar& calendar);

  // Those that the player may still buy in the running round.
  std::vector<Wire::PopupOfferT> Offers(const Call& call) const;
  // An offer is bought once its product is paid for in the round: in that of the offer that `offerId` names, which may
  // have ended since, or without a name (0) in the running one.
  void OnPurchase(const Call& call, const std::string& productId, std::int64_t offerId) const;
  // Each offer sells once a round: a product that only offers already bought sell is not sold again.
  bool IsSoldOut(const Call& call, const std::string& productId, std::int64_t offerId) const;

 private:
  struct Offer {
    int number = 0;
    Wire::RemoteAssetKeyT art;
    std::string title;
    int sessionLimit = 0;
    int dailyLimit = 0;
    std::vector<Wire::PurchasePackageT> packages;
  };

  static std::int64_t IdOf(const ScheduledEvent& round, const Offer& offer);
  // The ids of the offers that sell the product, of the round that `offerId` names: the named offer alone, or every
  // one of the running round without a name; none for an id of no round's offer.
  std::vector<std::int64_t> Selling(const Call& call, const std::string& productId, std::int64_t offerId) const;
  static std::string BoughtTally(std::int64_t offerId);
  bool Sells(const Offer& offer, const std::string& productId) const;

  const EventCalendar& _calendar;
  std::vector<Offer> _offers;
};

}  // namespace Kelvo::Server
