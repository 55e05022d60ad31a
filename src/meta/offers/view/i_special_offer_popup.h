#pragma once

#include <memory>

#include "meta/offers/i_special_offer_manager.h"
#include "ui/popups/i_popup.h"

namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Offers {

struct PMPopupOffer;

// What every offer popup shows. The popup shares the offer, since a new catalogue may replace it meanwhile.
struct SpecialOfferPopupData : Ui::IPopupData {
  SpecialOfferPopupData(std::shared_ptr<const PMPopupOffer> offer, SpecialOfferLocation location)
      : offer(std::move(offer)), location(location) {}

  std::shared_ptr<const PMPopupOffer> offer;
  SpecialOfferLocation location;
};

// The offer's controller hears every tap of its popup.
class ISpecialOfferPopupDelegate {
 public:
  virtual ~ISpecialOfferPopupDelegate() = default;

  virtual void TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) = 0;
  virtual Task<> OnDismissClicked() = 0;
};

// The base of every offer popup: it counts down to the offer's end and shows a spinner while a purchase runs.
class IBaseSpecialOfferPopup : public virtual Ui::IPopup {
 public:
  virtual void SetDelegate(Weak<ISpecialOfferPopupDelegate> delegate) = 0;
  virtual void SetLoadingVisibility(bool isVisible) = 0;
};

}  // namespace Kelvo::Lumora::Offers
