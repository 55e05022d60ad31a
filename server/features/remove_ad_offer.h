#pragma once

#include "server/core/call.h"
#include "server/features/products.h"

namespace Kelvo::Server {

// The offer that ends the ads between levels, for players who see them, in rounds of a few days, until they buy it.
class RemoveAdOffer {
 public:
  // Throws for a product that is not sold or does not remove ads, or a wait that is not positive.
  RemoveAdOffer(const Json& table, const Products& products);

  // Nothing once ads are gone, or while the player's level has no ads.
  std::optional<Wire::PopupOfferT> Offer(const Call& call) const;

 private:
  int _fromLevel;
  std::chrono::hours _period;
  Wire::PurchasePackageT _package;
  Wire::RemoveInterstitialAdOfferT _rule;
};

}  // namespace Kelvo::Server
