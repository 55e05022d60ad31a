/*
 * Turns a tap on one of the offer's packages into a purchase and leaves the common steps to the
 * generic controller. `_purchasing` spans the time from the tap to success, failure or a missing
 * item, and holds off the timer's closing of the popup meanwhile.
 */
#include "meta/offers/controller/choose_one_offer_popup_controller.h"

#include "analytics/i_special_offer_analytics.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Offers {

Ref<IChooseOneOfferPopup> ChooseOneOfferPopupController::ChooseOneOfferPopup() const {
  return Popup().As<IChooseOneOfferPopup>();
}

void ChooseOneOfferPopupController::HideLoading() {
  if (const auto popup = ChooseOneOfferPopup()) popup->HideLoading();
}

void ChooseOneOfferPopupController::OnBuyButtonClicked(ChooseOneOfferIndex index) {
  _purchasing = true;
  if (const auto popup = ChooseOneOfferPopup()) popup->ShowLoading();
  // A shown offer of another class casts to null and ends like a package without an item: an error
  // is logged and the popup is dismissed.
  const auto* model = dynamic_cast<const ChooseOneOfferModel*>(ShownOffer().get());
  std::shared_ptr<Shop::PMPurchaseItem> item = model ? model->GetPurchaseItem(index) : nullptr;
  if (!item) {
    KelvoLogger::Error("[ChooseOneOfferPopupController] purchase item null {0}", EnumName(index));
    _purchasing = false;
    if (const auto popup = Popup()) popup->Dismiss().RunSilent();
    return;
  }
  TryPurchase(std::move(item));
  PurchaseController().SetEarnLocation(Analytics::EarnLocation::ChooseOneOffer, Shop::ShopPlacement::ChooseOneOffer);
}

void ChooseOneOfferPopupController::OnPopupTimerCompleted() {
  if (_purchasing) return;
  if (const auto popup = Popup()) popup->Dismiss().RunSilent();
}

void ChooseOneOfferPopupController::OnPurchaseFailed() {
  // Cleared before the base class takes over, so that its handling starts with no purchase under
  // way and the loading state gone.
  _purchasing = false;
  HideLoading();
  GenericOfferPopupController::OnPurchaseFailed();
}

void ChooseOneOfferPopupController::OnPurchaseSuccess(const Shop::RewardList& rewards) {
  SetPackWinLocation(Cards::PackWinLocation::ChooseOneOffer);
  _purchasing = false;
  HideLoading();
  GenericOfferPopupController::OnPurchaseSuccess(rewards);
}

void ChooseOneOfferPopupController::LogPopupOpenAnalyticsEvent() {
  if (ShownOffer()) OfferAnalytics().LogChooseOneOfferOpen(*ShownOffer(), OfferLocation());
}

void ChooseOneOfferPopupController::LogOfferSuccess() {
  // The log call dereferences both the offer and the chosen item, so either one missing skips the
  // event.
  if (ShownOffer() && SelectedItem()) {
    OfferAnalytics().LogChooseOneOfferSuccess(*ShownOffer(), *SelectedItem(), OfferLocation());
  }
}

}  // namespace Kelvo::Lumora::Offers
