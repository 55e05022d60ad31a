/*
 * Runs one show of a popup offer from the queue to its closing, and carries a purchase made in it
 * through the store. ShowAndAwaitUntilDismiss enqueues the popup in the Town context and waits for
 * its dismissal, while the popup calls back as its delegate into TryPurchase and OnDismissClicked.
 * A purchase is heard on two routes: the purchase service's OnResult, and the purchase
 * controller's OnSuccess, which brings the rewards, or OnFailure. Handlers on both compare product
 * ids with _selectedItem, so it must be set before they are subscribed. EndShow clears the flag
 * that blocks a second show.
 */
#include "meta/offers/controller/generic_offer_popup_controller.h"

#include "analytics/i_special_offer_analytics.h"
#include "app/popups/messages/i_generic_text_popup_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_reward_sprite_animation_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/popups/queue_contexts.h"
#include "kit/time/time_model.h"
#include "meta/cards/i_card_collection_analytics.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/assets/remote_assets.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::Offers {
namespace {

constexpr float RewardFlightDelay = 0.1f;
constexpr int RewardFlightLayer = 4;

}  // namespace

std::string OfferStatusModel::ToString() const {
  return fmt::format("AssetStatus: {0}, IsExpired: {1}, HasReachedAutoOpenLimit: {2}", EnumName(assetStatus),
                     isExpired ? "True" : "False", hasReachedSessionAutoOpenLimit ? "True" : "False");
}

DateTime GenericOfferPopupController::Now() const { return _time->Now(); }

bool GenericOfferPopupController::HasReachedSessionAutoOpenLimit() const {
  // Without an offer the limit counts as reached, so nothing opens by itself. With a
  // sessionShowLimit of 2, counts 0 and 1 still allow an automatic open and 2 does not.
  if (!_offerModel) return true;
  return _offerModel->ShouldCheckSessionLimit() && _sessionShowCount >= _offerModel->sessionShowLimit;
}

// The empty key is a working value here: IsPopupAssetCached answers false for it and Cache ends
// without a download.
std::string GenericOfferPopupController::PopupAssetKey() const {
  return _offerModel && _offerModel->offerAssetConfig ? _offerModel->offerAssetConfig->RemotePopupPath() : "";
}

bool GenericOfferPopupController::IsOver() const { return !_offerModel || _offerModel->IsExpired(Now()); }

bool GenericOfferPopupController::IsPopupAssetCached() const {
  const std::string key = PopupAssetKey();
  return !key.empty() && Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, key);
}

// Built from PopupAssetKey and IsOver, both virtual, so a derived controller changes the status by
// overriding those two.
OfferStatusModel GenericOfferPopupController::GetPopupStatus() const {
  return {.assetStatus = IsPopupAssetCached() ? OfferAssetStatus::Ready : OfferAssetStatus::MissingAsset,
          .isExpired = IsOver(),
          .hasReachedSessionAutoOpenLimit = HasReachedSessionAutoOpenLimit()};
}

Task<> GenericOfferPopupController::Cache() {
  const std::string key = PopupAssetKey();
  // An unknown key ends the task without an error. A finished Cache is therefore no proof of art;
  // callers ask GetPopupStatus again.
  if (key.empty() || !Services::RemoteAssetHelpers::IsValid(*this, key)) co_return;
  co_await Services::DownloadRemoteAsset(*this, key);
}

Task<> GenericOfferPopupController::ShowAndAwaitUntilDismiss(SpecialOfferPopupData data) {
  // A second call during a show returns at once and leaves the running show's location, offer and
  // completion untouched.
  if (_isShowStarted) co_return;
  _isShowStarted = true;
  // Whoever still waits on the previous completion is released before it is replaced. The local
  // copy below lets this call await its own completion whatever _tcs holds later.
  if (_tcs) _tcs->Resolve();
  const Completion<> done;
  _tcs = done;
  _offerLocation = data.location;
  // Kept apart from _offerModel, which Init may replace while the popup is open; analytics then
  // still name the offer that was shown. It is read here because data is moved into the task
  // below.
  _shownOffer = data.offer;
  const auto start = std::chrono::steady_clock::now();

  const std::string popupKey = PopupAssetKey();
  // The lambda lets the task ask whether the offer is over when it needs to know, instead of
  // carrying the answer from the moment of queueing.
  const auto task = Make<App::ConditionalPopupTask>([this] { return CanExecutePopup(); }, popupKey, std::move(data));
  // Without a context nothing would ever run the popup, and the offer could never open again.
  if (!_queueController->CurrentContext()) {
    EndShow();
    co_return;
  }
  try {
    _queueController->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
    const Ref<IBaseSpecialOfferPopup> popup = co_await task->GetPopup<IBaseSpecialOfferPopup>();
    _popup = popup;
    LogPopupOpenAnalyticsEvent();
    KelvoLogger::Info("[GenericOfferPopupController] {0} finished to show duration: {1}",
                      _shownOffer && _shownOffer->offerAssetConfig ? _shownOffer->offerAssetConfig->Key() : "",
                      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (!popup) {
      EndShow();
      co_return;
    }
    popup->SetDelegate(Weak<ISpecialOfferPopupDelegate>(this));
    co_await popup->GetDismissAwaiter();
    // The store's handlers go with the popup, so a controller event that comes after the dismissal
    // no longer starts a reward flight from here.
    UnsubscribePurchaseActions();
    EndShow();
  } catch (const Cancelled&) {
    EndShow();
    // Cancellation is passed on to the caller after the cleanup, whereas other standard exceptions
    // are logged and end the show like a normal close.
    throw;
  } catch (const std::exception& error) {
    KelvoLogger::Error("Error occured during special offer show: {0}", error.what());
    EndShow();
  }
  // EndShow has resolved this completion on both paths that lead here, the normal dismissal and
  // the logged error, so the await does not hold the caller back.
  co_await done;
}

void GenericOfferPopupController::EndShow() {
  _isShowStarted = false;
  // From here Popup() gives nothing, so a late store answer skips the spinner and the dismissal
  // instead of touching a closed popup.
  _popup = nullptr;
  if (_tcs) _tcs->Resolve();
}

Task<> GenericOfferPopupController::OnDismissClicked() {
  _mainAudioController->PlayButtonClick();
  if (const auto popup = Popup()) co_await popup->Dismiss();
  if (_tcs) _tcs->Resolve();
}

void GenericOfferPopupController::TryPurchase(std::shared_ptr<Shop::PMPurchaseItem> item) {
  if (!item) return;
  // Offline, the receipt could not reach the server: the purchase would be granted only at the next start, and the
  // popup would sell it again meanwhile.
  if (!_networkChecker->IsConnected()) {
    // Runs the same failure hook as a store failure, so derived controllers can react.
    // _selectedItem is not yet changed at this point.
    OnPurchaseFailed();
    RefuseOffline().RunSilent();
    return;
  }
  // Must precede the subscriptions and the purchase call: the handlers drop answers while no item
  // is selected, and the store may answer inside that call.
  _selectedItem = std::move(item);
  if (const auto popup = Popup()) popup->SetLoadingVisibility(true);
  _purchaseController->SetEarnLocation(Analytics::EarnLocation::SpecialOffer, Shop::ShopPlacement::SpecialOffer);
  _mainAudioController->PlayButtonClick();
  // A store that has not started, or that does not know the product, answers inside the purchase call: whoever
  // listens only afterwards never hears it, and the spinner would stay for good.
  _purchaseService->OnResult.Unsubscribe(this);
  _purchaseService->OnResult.Subscribe(this, &GenericOfferPopupController::OnPurchaseResult);
  SubscribePurchaseActions();
  _purchaseController->Purchase(Shop::ShopPlacement::SpecialOffer, _selectedItem->ProductId(),
                                _offerModel ? _offerModel->offerId : 0);
}

Task<> GenericOfferPopupController::RefuseOffline() {
  _mainAudioController->PlayButtonClick();
  const Ref<IBaseSpecialOfferPopup> popup = Popup();
  if (popup) co_await popup->Hide();
  co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
  // The popup may have been destroyed while the network notice was up, so the held reference is
  // tested before it is shown again.
  if (popup && popup.GetObject()->IsAlive()) co_await popup->Show();
}

Task<> GenericOfferPopupController::CloseRefused() {
  // The popup is dismissed before the message opens, and the catalogue is refreshed only after the
  // message is done.
  if (const auto popup = Popup()) co_await popup->Dismiss();
  co_await _messages->ShowInternal(Popups::GenericTextPopupType::PurchaseFailed);
  _purchaseController->UpdatePurchaseItems().RunSilent();
  if (_tcs) _tcs->Resolve();
}

void GenericOfferPopupController::OnPurchaseResult(const Services::PurchaseResult& result) {
  // An earlier purchase that the store delivers again is not this one.
  if (!_selectedItem || (!result.sku.empty() && result.sku != _selectedItem->ProductId())) return;
  OnPurchaseCompleted(result.isSuccess);
  if (!result.isSuccess) {
    // The spinner is taken down only on failure; after a success CollectPurchase dismisses the
    // whole popup.
    if (const auto popup = Popup()) popup->SetLoadingVisibility(false);
    // The purchase controller does not pass on a store that failed to start, so this is the only word of it.
    OnPurchaseFailed();
    if (result.isRefused) CloseRefused().RunSilent();
  }
  _purchaseService->OnResult.Unsubscribe(this);
}

// Handles only the bookkeeping of a success. The rewards come separately through
// OnPurchaseSucceeded.
void GenericOfferPopupController::OnPurchaseCompleted(bool isSuccess) {
  KelvoLogger::Info("[GenericOfferPopupController] Purchase completed! isSuccess = {0}", BoolText(isSuccess));
  if (!isSuccess) return;
  LogOfferSuccess();
  // The fresh catalogue drops the offer once the server no longer lists it.
  _purchaseController->UpdatePurchaseItems().RunSilent();
}

void GenericOfferPopupController::SubscribePurchaseActions() {
  UnsubscribePurchaseActions();
  _purchaseController->OnSuccess.Subscribe(this, &GenericOfferPopupController::OnPurchaseSucceeded);
  // A failure of another product is ignored and both handlers stay subscribed for the selected
  // one.
  _purchaseController->OnFailure.Subscribe(this, [this](const std::string& sku) {
    if (_selectedItem && sku == _selectedItem->ProductId()) OnPurchaseFailed();
  });
}

void GenericOfferPopupController::UnsubscribePurchaseActions() {
  if (!_purchaseController) return;
  _purchaseController->OnSuccess.Unsubscribe(this);
  _purchaseController->OnFailure.Unsubscribe(this);
}

void GenericOfferPopupController::OnPurchaseSucceeded(const std::string& sku,
                                                      const std::shared_ptr<Shop::PMPurchaseItem>&,
                                                      const Shop::RewardList& rewards) {
  if (!_selectedItem || sku != _selectedItem->ProductId()) return;
  OnPurchaseSuccess(rewards);
}

void GenericOfferPopupController::OnPurchaseSuccess(const Shop::RewardList& rewards) {
  CollectPurchase(rewards).RunSilent();
}

// Overrides should call this base version, or the controller's handlers stay subscribed until the
// show ends or the next purchase begins.
void GenericOfferPopupController::OnPurchaseFailed() { UnsubscribePurchaseActions(); }

void GenericOfferPopupController::LogPopupOpenAnalyticsEvent() {
  if (_shownOffer) _specialOfferAnalytics->LogSpecialOfferOpen(*_shownOffer, _offerLocation);
}

void GenericOfferPopupController::LogOfferSuccess() {
  if (_shownOffer && _selectedItem) {
    _specialOfferAnalytics->LogSpecialOfferSuccess(*_shownOffer, *_selectedItem, _offerLocation);
  }
}

void GenericOfferPopupController::LogPossibleCardPackWin(const Shop::RewardList& rewards) {
  _cardCollectionAnalytics->LogPossibleCardPackWin(rewards, _packWinLocation);
}

// Takes the rewards by value because the caller runs it detached, and the event's list need not
// outlive the handler.
Task<> GenericOfferPopupController::CollectPurchase(Shop::RewardList rewards) {
  LogPossibleCardPackWin(rewards);
  const Task<> flight = _rewardSpriteAnimationController->AutoPlay(rewards, /*runInCurrentQueue=*/true,
                                                                   RewardFlightDelay, RewardFlightLayer,
                                                                   /*setToModelValues=*/true, /*isTownContext=*/true);
  if (const auto popup = Popup()) co_await popup->Dismiss();
  // The flight is awaited after the popup's dismissal, so the completion is resolved here only
  // when both are done.
  co_await flight;
  if (_tcs) _tcs->Resolve();
}

}  // namespace Kelvo::Lumora::Offers
