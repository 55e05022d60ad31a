/*
 * An interface for reporting that an offer's popup has opened or that a package in it was bought,
 * with one pair of calls for special offers and a matching pair for choose-one offers.
 */
#pragma once

#include <memory>

#include "meta/offers/i_special_offer_manager.h"

namespace Kelvo::Lumora::Offers {
// Used by reference alone, so code that reads an offer's fields has to include its definition.
struct PMPopupOffer;
}
namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Analytics {

// "special_offer" and "choose_one_offer": an offer's popup has opened, or one of its packages has been bought.
class ISpecialOfferAnalytics {
 public:
  virtual ~ISpecialOfferAnalytics() = default;

  virtual void LogSpecialOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location) = 0;
  // The offer may hold several packages, so the bought one is passed separately.
  virtual void LogSpecialOfferSuccess(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem,
                                      Offers::SpecialOfferLocation location) = 0;
  virtual void LogChooseOneOfferOpen(const Offers::PMPopupOffer& offer, Offers::SpecialOfferLocation location) = 0;
  virtual void LogChooseOneOfferSuccess(const Offers::PMPopupOffer& offer, const Shop::PMPurchaseItem& selectedItem,
                                        Offers::SpecialOfferLocation location) = 0;
};

}  // namespace Kelvo::Lumora::Analytics
