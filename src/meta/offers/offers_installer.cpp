#include "meta/offers/offers_installer.h"

#include "analytics/special_offer_analytics.h"
#include "engine/runtime/scope.h"
#include "meta/offers/controller/offer_picker.h"
#include "meta/offers/controller/offer_popup_manager.h"
#include "meta/offers/controller/special_offer_manager.h"

namespace Kelvo::Lumora::Offers {

void InstallOffers(Scope& main) {
  main.Bind<Analytics::SpecialOfferAnalytics, Analytics::ISpecialOfferAnalytics>();
  main.Bind<OfferPicker>();
  main.Bind<OfferPopupManager>();
  // The start-up sequence of the root scope opens the first offer.
  main.Bind<SpecialOfferManager, ISpecialOfferManager>().Export();
}

}  // namespace Kelvo::Lumora::Offers
