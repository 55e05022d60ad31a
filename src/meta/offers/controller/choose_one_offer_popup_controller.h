#pragma once

#include "meta/offers/controller/generic_offer_popup_controller.h"
#include "meta/offers/view/i_choose_one_offer_popup.h"

namespace Kelvo::Lumora::Offers {

// Sells one of the four packages of a choose-one offer: a column's pack, or the bundle of all three.
class ChooseOneOfferPopupController final : public GenericOfferPopupController, public IChooseOneOfferPopupDelegate {
 public:
  void OnBuyButtonClicked(ChooseOneOfferIndex index) override;
  // The offer's end closes the popup, unless a purchase is under way.
  void OnPopupTimerCompleted() override;

 protected:
  void LogPopupOpenAnalyticsEvent() override;
  void LogOfferSuccess() override;
  void OnPurchaseSuccess(const Shop::RewardList& rewards) override;
  void OnPurchaseFailed() override;

 private:
  Ref<IChooseOneOfferPopup> ChooseOneOfferPopup() const;
  void HideLoading();

  bool _purchasing = false;
};

}  // namespace Kelvo::Lumora::Offers
