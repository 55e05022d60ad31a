/*
 * Shows the season's pass offer, carries a tap through the store and reports the outcome to the
 * caller's callback. TryToShowPopup() keeps the location, the callback and the product list as
 * members, because the result arrives later through a store event. Buy() subscribes to that event
 * and OnPurchaseResult() ends the subscription, so _listening also marks a purchase in progress.
 * The intro popup's controller at the end is separate and shares none of this state.
 */
#include "meta/journey/controller/journey_gold_pass_popup_controller.h"

#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/queue/i_queue_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/store/i_purchase_service.h"
#include "meta/journey/i_journey_analytics.h"
#include "meta/journey/view/journey_intro_popup.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Journey {

Task<> JourneyGoldPassPopupController::TryToShowPopup(std::string location, bool showInternal,
                                                      DidPurchase didPurchase) {
  _location = std::move(location);
  _didPurchase = std::move(didPurchase);
  // A copy: the purchase and the check of its result use the list as it was when the offer was
  // requested, even if the model's list changes meanwhile.
  _products = _model->PurchaseModel().skuList;
  // Both indexes, 0 and 1, must exist in the list. Leaving here, or when the queue refuses the
  // task, does not call didPurchase.
  if (_products.size() < 2 || _model->UserStateModel().HasGoldPass() || !_model->EventActive()) co_return;
  const auto task = Make<App::PopupTask>(Popups::PopupType::JourneyGoldPassPopup, GetPopupData());
  if (showInternal) {
    task->Run().RunSilent();
  } else if (!_queue->Enqueue(App::PebblemoorQueueItemType::Popup, task)) {
    co_return;
  }
  _popup = co_await task->GetPopup<JourneyGoldPassPopup>();
  if (!_popup) co_return;
  _analytics->GoldPassOpenEvent(_location);
  _popup->SetDelegate(this);
  co_await task->WaitForDismissal();
}

// Picks the steps that the popup draws from the current step c, the last step n and the ultimate
// pass's step count k. With n = 30 and k = 10, c = 1 gives steps 1, 6, 11; c = 5 starts one step
// back and gives 4, 9, 14; c = 29 gives 28, 29 with a count of 1; c = 30 gives the single entry 0
// with a count of 10.
JourneyGoldPassPopupData JourneyGoldPassPopupController::GetPopupData() const {
  const JourneyUserStateModel& user = _model->UserStateModel();
  const JourneyPurchaseModel& purchase = _model->PurchaseModel();
  const int c = user.currentStep;
  const int n = purchase.maxStepCount;
  const int k = purchase.ultimatePassStepCount;
  JourneyGoldPassPopupData data;
  if (c == n) {
    data.steps = {0};
    data.stepCount = k;
  } else if (n - c == 1) {
    data.steps = {n - 2, n - 1};
    data.stepCount = 1;
  } else {
    const int s = c == 1 ? 1 : c - 1;
    // k / 2 drops the remainder: k = 5 puts the middle step 2 after the first.
    data.steps = {s, s + k / 2, s + k};
    data.stepCount = k;
  }
  data.showUltimate = !user.finished;
  data.extraLifeCount = _model->ExtraLifeCount();
  data.goldPassPrice = PriceText(GoldIndex);
  data.ultimateGoldPassPrice = PriceText(UltimateIndex);
  data.seasonName = _model->SeasonName();
  return data;
}

// Joins price and currency, as in "4.99 USD". The text is empty when the list is too short or the
// shop does not know the product. GetPopupData() is public and can run without TryToShowPopup()'s
// size check, so the index is checked here too.
std::string JourneyGoldPassPopupController::PriceText(int index) const {
  const std::vector<std::string>& skus = _model->PurchaseModel().skuList;
  if (index >= static_cast<int>(skus.size())) return "";
  const Services::PurchaseItem* product = _shop->ProductBySku(skus[index]);
  return product ? fmt::format("{0} {1}", product->price, product->currency) : "";
}

void JourneyGoldPassPopupController::Buy(int index) {
  if (!_popup) return;
  // Checked before anything is locked, so the popup stays usable after the notice.
  if (!_network->IsConnected()) {
    _popup->ShowNoConnection();
    return;
  }
  KelvoLogger::Info(index == GoldIndex ? "[Journey Offer] OnGoldPassBuyClicked"
                                       : "[Journey Offer] OnUltimateGoldPassBuyClicked");
  _audio->PlayButtonClick();
  // A tap while a purchase still waits for its result is dropped, which keeps one subscription and
  // one _index at a time.
  if (index >= static_cast<int>(_products.size()) || _listening != Subscription::None) return;
  // Set before the purchase starts, since OnPurchaseResult() uses it to recognise the product and
  // may run inside the Purchase() call.
  _index = index;
  // The popup stays locked until this product's result comes; OnPurchaseResult() undoes both
  // settings.
  _popup->SetLoadingVisibility(true);
  _popup->SetDismissButtonInteraction(false);
  // Before the purchase: a store that has not started reports its failure inside the call.
  _listening = _store->OnResult.Subscribe(this, &JourneyGoldPassPopupController::OnPurchaseResult);
  // The receipt names the season, which the pass is for even when the server hears of it after the season's end.
  _purchases->Purchase(index == GoldIndex ? Shop::ShopPlacement::GoldPass : Shop::ShopPlacement::UltimatePass,
                       _products[index], _model->EventId());
}

void JourneyGoldPassPopupController::OnPurchaseResult(const Services::PurchaseResult& result) {
  // Another product's result, such as an earlier purchase delivered again, is not the pass's.
  if (result.sku != _products.at(_index)) return;
  KelvoLogger::Info("Journey Offer Ticket Purchase completed! isSuccess = {0}", BoolText(result.isSuccess));
  // Ends the subscription before the callback runs, so a repeated result is not reported twice and
  // Buy() accepts a new tap.
  StopListening();
  if (_popup) {
    _popup->SetLoadingVisibility(false);
    _popup->SetDismissButtonInteraction(true);
  }
  if (result.isSuccess) {
    const Services::PurchaseItem* product = _shop->ProductBySku(result.sku);
    _analytics->GoldPassSuccessEvent(_location, _index == GoldIndex ? "gold" : "ultimate",
                                     product ? product->price : "", product ? product->currency : "");
    if (_didPurchase) _didPurchase(true, _index == GoldIndex ? JourneyTicket::Gold : JourneyTicket::Ultimate);
    if (_popup) _popup->Dismiss().RunSilent();
    return;
  }
  // After a failure the popup stays open for another try. A cancel by the player is not reported
  // at all; other failures reach the callback with no ticket.
  if (result.failReason != Services::KelvoPurchaseFailureReason::UserCancelled && _didPurchase) {
    _didPurchase(false, JourneyTicket::None);
  }
}

void JourneyGoldPassPopupController::StopListening() {
  // The exchange resets _listening to None, the value that Buy() needs to start again, and hands
  // the old subscription to Unsubscribe().
  _store->OnResult.Unsubscribe(std::exchange(_listening, Subscription::None));
}

// Closing by hand counts as no purchase, and reports the ticket that the player already holds
// rather than None.
void JourneyGoldPassPopupController::OnPopupDismissClicked() {
  if (_popup) _popup->Dismiss().RunSilent();
  if (_didPurchase) _didPurchase(false, _model->UserStateModel().ticketType);
}

// Closes without calling the callback. A purchase in progress keeps its subscription, so its
// result is still handled.
void JourneyGoldPassPopupController::DismissPopup() {
  if (_popup) _popup->Dismiss().RunSilent();
}

Task<bool> JourneyIntroPopupController::ShowPopup(std::int64_t level) {
  const auto task = Make<App::PopupTask>(Popups::PopupType::JourneyIntroPopup);
  if (!_queue->Enqueue(App::PebblemoorQueueItemType::Popup, task)) co_return false;
  const Ref<JourneyIntroPopup> popup = co_await task->GetPopup<JourneyIntroPopup>();
  if (!popup) co_return false;
  // The limit can be set only once the popup exists, which may be well after the task was queued.
  popup->SetLimit(level);
  co_await task->WaitForDismissal();
  co_return true;
}

}  // namespace Kelvo::Lumora::Journey
