/*
 * Carries the offer from the catalogue to the sale. A fetched catalogue fills the shop cell and
 * the offer model, and both the cell and the town icon wait for one shared asset download before
 * they appear. Show then puts a popup in the town queue, asked for by the icon or by an attempt
 * after an ad, and Buy runs the purchase from that popup. A sale made here or in the shop ends in
 * OnPurchaseSuccess, which sets the flag that the popup's condition checks and takes the icon and
 * the cell away.
 */
#include "meta/offers/controller/remove_interstitial_ad_offer_controller.h"

#include "analytics/i_popup_analytics.h"
#include "analytics/monetization_analytics.h"
#include "app/popups/messages/i_generic_text_popup_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_reward_sprite_animation_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/store/buy_purchase_item_task.h"
#include "kit/time/time_model.h"
#include "meta/offers/controller/remove_interstitial_ad_offer_icon_controller.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::Offers {
namespace {

constexpr char LogPrefix[] = "[RemoveInterstitialAdOfferController] ";
constexpr float RewardFlightPause = 0.1f;
constexpr int RewardFlightLayer = 4;

void Log(std::string_view message) { KelvoLogger::Info("{0}{1}", LogPrefix, message); }

// The cast assignment fills only the base part of the product; the rewards come from the item, so
// they are copied separately.
Analytics::ReportedProduct Reported(const Shop::PMPurchaseItem& item) {
  Analytics::ReportedProduct product;
  static_cast<Services::PurchaseItem&>(product) = item.product;
  product.rewards = item.RawRewards();
  return product;
}

}  // namespace

void RemoveInterstitialAdOfferController::Initialize() {
  _purchaseController->OnProductsFetched.Subscribe(this, &RemoveInterstitialAdOfferController::UpdateIconAndShopBundle);
  _shopController->PurchasedRemoveAdOffer.Subscribe(this, [this] {
    // The cell data is empty until UpdateShopBundle has filled it, and without it there is no item
    // to report.
    if (_removeAdOfferShopCellData) OnPurchaseSuccess(_removeAdOfferShopCellData->purchaseItem);
  });
  // A catalogue that is already loaded is read directly, without waiting for the next event. This
  // comes after the subscription because the call may end it; in the reverse order the handler
  // would be added again after the offer had been found.
  if (_purchaseModel->IsInitialized()) UpdateIconAndShopBundle();
}

void RemoveInterstitialAdOfferController::Dispose() {
  _purchaseController->OnProductsFetched.Unsubscribe(this);
  _shopController->PurchasedRemoveAdOffer.Unsubscribe(this);
}

void RemoveInterstitialAdOfferController::UpdateIconAndShopBundle() {
  const Shop::PMPurchaseModel::Offerings& offerings = _purchaseModel->Current();
  for (const auto& item : offerings.customBundleItems) {
    const auto* custom = dynamic_cast<const Shop::PMCustomPurchaseItem*>(item.get());
    if (custom && custom->customPurchaseItemType == Shop::PMCustomPurchaseItemType::ShopRemoveAdOfferBundle) {
      UpdateShopBundle(item).RunSilent();
      break;
    }
  }
  const auto offer = std::ranges::find(offerings.popupOfferItems, Shop::PopupOfferType::RemoveAdOffer,
                                       [](const auto& offer) { return offer->popupOfferType; });
  // Without the offer the subscription stays, so the next fetched catalogue is searched again, the
  // shop bundle included.
  if (offer == offerings.popupOfferItems.end()) return;
  // Later catalogues no longer touch the offer.
  _purchaseController->OnProductsFetched.Unsubscribe(this);
  if (auto removal = std::dynamic_pointer_cast<const RemoveInterstitialAdPurchaseOfferModel>(*offer)) {
    // The model goes first: UpdateModel makes the popup rule, and UpdateIcon leaves at once while
    // there is none.
    UpdateModel(std::move(removal));
    UpdateIcon().RunSilent();
  }
}

void RemoveInterstitialAdOfferController::UpdateModel(
    std::shared_ptr<const RemoveInterstitialAdPurchaseOfferModel> offer) {
  _removeInterstitialAdOfferModel->Configure(std::move(offer));
  if (!_popupRule) {
    _popupRule =
        std::make_unique<RemoveInterstitialAdOfferPopupRule>(*_persistence, *_removeInterstitialAdOfferModel, *_time);
  }
}

Task<bool> RemoveInterstitialAdOfferController::TryToDownloadAssets() {
  if (!_assetDownloadTcs) _assetDownloadTcs.emplace();
  // The copies share one result: the caller that downloads resolves its own, and those that came
  // meanwhile wake from theirs.
  const Completion<bool> result = *_assetDownloadTcs;
  if (Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, AssetKey)) {
    result.Resolve(true);
  } else if (!_assetsDownloading) {
    // The shop cell and the icon can both ask during one catalogue pass: the first starts the
    // download, the second finds this flag set and goes straight to the wait below.
    _assetsDownloading = true;
    co_await Services::DownloadRemoteAsset(*this, AssetKey);
    // Success is read from the asset itself, not from the download call.
    const bool ready = Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, AssetKey);
    _assetsDownloading = false;
    result.Resolve(ready);
  }
  co_return co_await result;
}

Task<> RemoveInterstitialAdOfferController::UpdateIcon() {
  if (!_popupRule || !_popupRule->IsEventActive()) co_return;
  if (!co_await TryToDownloadAssets()) co_return;
  // The event may end while the assets load, so its state is read again after the wait.
  _iconController->UpdateIconState(_popupRule->IsEventActive());
}

Task<> RemoveInterstitialAdOfferController::UpdateShopBundle(std::shared_ptr<Shop::PMPurchaseItem> item) {
  // The purchase is checked after the wait: an offer bought during the download must not get its
  // cell back.
  if (!co_await TryToDownloadAssets() || _didPurchase) co_return;
  _removeAdOfferShopCellData = Shop::RemoveAdOfferShopCellData{.purchaseItem = std::move(item), .isActive = true};
  _shopController->SetRemoveAdOfferShopCellData(*_removeAdOfferShopCellData);
}

bool RemoveInterstitialAdOfferController::IsConnected() const { return _networkChecker->IsConnected(); }

Task<> RemoveInterstitialAdOfferController::TryToShowAfterInterstitial() {
  // Taken before anything else, so that an ad during this attempt counts for the next.
  const bool didShowAd = std::exchange(_didShowAd, false);
  // The flag is already spent here: an ad followed by an attempt while offline leaves didShowAd
  // false for the next attempt, until DidShowAd is called again.
  if (!_popupRule || !IsConnected()) co_return;
  if (!didShowAd || !_popupRule->IsEventActive()) co_return;
  // The assets are only looked up. Unlike UpdateIcon, this path starts no download, and the popup
  // is skipped when they are absent.
  if (!Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, AssetKey)) co_return;
  if (!_popupRule->CanShowPopup()) co_return;
  co_await Show(true);
}

Task<> RemoveInterstitialAdOfferController::Show(bool autoShow) {
  if (!IsConnected()) co_return;
  const std::shared_ptr<Shop::PMPurchaseItem>& item = _removeInterstitialAdOfferModel->PurchaseItem();
  if (!item) co_return;
  // The condition travels with the task because the connection or the purchase can change while
  // the popup is queued; the check above covers only the moment of the call.
  const auto task = Make<App::ConditionalPopupTask>(
      [this] { return CanExecutePopup(); }, Popups::PopupType::RemoveInterstitialAdOfferPopup,
      RemoveAdOfferPopupData(item, _removeInterstitialAdOfferModel->Multiplier()));
  _queueController->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::RemoveAdOffer, task);
  const Ref<IRemoveInterstitialAdOfferPopup> popup = co_await task->GetPopup<IRemoveInterstitialAdOfferPopup>();
  // Without a popup nothing was seen, so neither the analytics nor the rule records an opening.
  if (!popup) co_return;
  _popup = popup;
  _popupAnalytics->LogRemoveAdOfferPopup("open", Reported(*item));
  popup->SetDelegate(Weak<IRemoveInterstitialAdOfferPopupDelegate>(this));
  // An opening from the icon does not count against the automatic ones.
  if (autoShow && _popupRule) _popupRule->OnPopupSeen();
  // Show ends at the dismissal, so a caller that awaits it, such as the icon's tap, goes on only
  // after the popup has closed.
  co_await popup->GetDismissAwaiter();
}

void RemoveInterstitialAdOfferController::OnDismissClicked() {
  Log("OnDismissClicked");
  if (const auto popup = Popup()) popup->Dismiss().RunSilent();
}

void RemoveInterstitialAdOfferController::OnBuyButtonClicked() { Buy().RunSilent(); }

Task<> RemoveInterstitialAdOfferController::Buy() {
  Log("OnBuyButtonClicked");
  // Held strongly for the whole purchase: _popup is weak, and the steps after each wait still use
  // the popup.
  const Ref<IRemoveInterstitialAdOfferPopup> popup = Popup();
  if (!popup) co_return;
  if (!IsConnected()) {
    // The popup makes way for the message and then returns, still undismissed, so the player can
    // try again; a failed purchase below does the same.
    co_await popup->Hide();
    co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
    co_await popup->Show();
    co_return;
  }
  const std::shared_ptr<Shop::PMPurchaseItem> item = _removeInterstitialAdOfferModel->PurchaseItem();
  if (!item) co_return;
  _purchaseController->SetEarnLocation(Analytics::EarnLocation::RemoveAdOffer, Shop::ShopPlacement::RemoveAd);
  popup->SetLoadingState(true);
  const bool isBought = co_await Make<Services::BuyPurchaseItemTask>(item->ProductId())->Execute();
  popup->SetLoadingState(false);
  if (!isBought) {
    co_await popup->Hide();
    // If the message throws, the error is logged and the popup still comes back, instead of
    // staying hidden.
    try {
      co_await _genericTextPopupController->ShowInternal(
          Popups::GenericTextPopupData(Popups::GenericTextPopupType::PurchaseFailed));
    } catch (const std::exception& error) {
      KelvoLogger::Warn("{0}The purchase failure could not be shown: {1}", LogPrefix, error.what());
    }
    co_await popup->Show();
    co_return;
  }
  // Recorded before the popup hides and the rewards fly, so CanExecutePopup already refuses
  // another popup during both.
  OnPurchaseSuccess(item);
  co_await popup->Hide();
  co_await Delay(RewardFlightPause);
  co_await _rewardParticleAnimation->AutoPlay(item->RawRewards(), /*runInCurrentQueue=*/false, /*delay=*/0,
                                              RewardFlightLayer, /*setToModelValues=*/true, /*isTownContext=*/true);
  // Hide does not dismiss. The dismissal comes last, so the wait in Show ends after the rewards
  // have played.
  OnDismissClicked();
}

// Reached from Buy and from the shop's purchase event. A null item skips only the analytics; the
// purchase still counts.
void RemoveInterstitialAdOfferController::OnPurchaseSuccess(const std::shared_ptr<Shop::PMPurchaseItem>& item) {
  _didPurchase = true;
  if (item) _popupAnalytics->LogRemoveAdOfferPopup("success", Reported(*item));
  _iconController->HideIcon();
  _shopController->HideRemoveAdOffer();
}

void RemoveInterstitialAdOfferController::OnCheatButtonClicked() {
  if (_popupRule) _popupRule->ClearData();
}

}  // namespace Kelvo::Lumora::Offers
