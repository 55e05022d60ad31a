#pragma once

#include "meta/offers/model/pm_popup_offer.h"
#include "meta/offers/view/i_special_offer_popup.h"

namespace Kelvo::Lumora::Offers {

// The choose-one popup's buttons and its countdown, heard by the controller that is also its offer popup's delegate.
class IChooseOneOfferPopupDelegate {
 public:
  virtual ~IChooseOneOfferPopupDelegate() = default;
  virtual void OnBuyButtonClicked(ChooseOneOfferIndex index) = 0;
  virtual void OnPopupTimerCompleted() = 0;
};

// The popup of a choose-one offer, with a spinner of its own while a purchase runs.
class IChooseOneOfferPopup : public virtual Ui::IPopup {
 public:
  virtual void ShowLoading() = 0;
  virtual void HideLoading() = 0;
};

}  // namespace Kelvo::Lumora::Offers
