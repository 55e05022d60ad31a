// The profile popup's sale of avatar bundles: for coins, for a store purchase, or for rewarded ads watched one by one.
#include <stdexcept>

#include "analytics/player_profile_analytics.h"
#include "app/player/player_model.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/i_shop_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_tasks.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "meta/profile/controller/player_profile_popup_controller.h"
#include "meta/profile/network/profile_tasks.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Profile {

void PlayerProfilePopupController::OnCostButtonClicked(int bundleId) { UnlockAvatar(bundleId).RunSilent(); }

// An ad bundle first needs one more ad watched and counted, while the others go straight to the
// unlock task. Both then share the same handling of the result.
Task<> PlayerProfilePopupController::UnlockAvatar(int bundleId) {
  const ShopAvatarBundleData* found = _avatarModel->GetShopAvatarBundleData(bundleId);
  // A local reference, because _popup may change while this task is suspended and the spinner must
  // be hidden on the popup that showed it.
  const Ref<IPlayerProfilePopup> popup = _popup;
  if (!found || !popup) co_return;
  popup->SetLoadingState(true);
  // Runs on every way out, the early returns and exceptions included.
  const Finally hideSpinner([popup] { popup->SetLoadingState(false); });
  // Copied because a reply may replace the model's entry during an await, after which `found` must
  // not be used.
  ShopAvatarBundleData offer = *found;

  if (offer.cost.type == Shop::CostType::Ad) {
    if (!_networkChecker->IsConnected() || !_ads->IsRewardedAdReady()) {
      co_await ShowNoConnectionPopup();
      co_return;
    }
    if (!co_await ExecuteAdTask(bundleId)) co_return;
    // The model's entry may have been replaced meanwhile by a reply; it is counted where it now is.
    if (ShopAvatarBundleData* entry = _avatarModel->GetShopAvatarBundleData(bundleId)) {
      entry->AdWatched();
      // The copy is refreshed so that the unlock task gets the entry with this ad already counted.
      offer = *entry;
    }
    co_await popup->AdWatched();
  } else {
    _purchaseController->SetEarnLocation(Analytics::EarnLocation::AvatarProfile, Shop::ShopPlacement::AvatarProfile);
  }

  const UnlockAvatarBundleTaskResult result = co_await _unlockAvatarBundleTask->Execute(offer);
  if (result != UnlockAvatarBundleTaskResult::Success) {
    co_await HandleUnlockBundleError(result);
    co_return;
  }
  OnBundleUnlocked(bundleId, offer.cost, true);
}

// `onShopPage` brings the shop page up to date, or back to the player's avatars when nothing is left on sale.
void PlayerProfilePopupController::OnBundleUnlocked(int bundleId, const Shop::CostBaseModel& cost, bool onShopPage) {
  _analytics->UnlockAvatarEvent(bundleId, cost);
  // The popup may be gone when a late reply lands. The analytics, the notice, the coin header and
  // the shop fetch do not depend on it.
  if (_popup) {
    _popup->UpdatePlayerAvatarList(GetAvatarList(), _avatarModel->IsPlayerHasAnyLockedAvatarBundle(), bundleId);
  }
  _notifications->ShowAvatarBundleUnlock();
  if (cost.type == Shop::CostType::Coin) {
    _analytics->SpendVirtualCurrencyEvent(Analytics::SpendLocation::AvatarProfile, cost.amount, bundleId);
    _header->UpdateCoin(false).RunSilent();
  }
  if (onShopPage) {
    const auto& left = _avatarModel->ShopAvatarBundleList();
    if (!left || left->empty()) {
      OnBackFromShopAvatarButtonClicked();
    } else {
      ShowPopupShopAvatarBundleContent();
    }
  }
  _purchaseItemFetcher->FetchShopItemsImmediately();
}

// A reply after the time-out has unlocked the bundle and taken its price: the player, told that it failed, sees it
// land.
void PlayerProfilePopupController::OnLateUnlock(const LateUnlock& unlock) {
  Log(fmt::format("the unlock of bundle {0} answered late", unlock.bundleId));
  // With either flag off the unlock is still reported and announced, but the popup's page is not
  // changed.
  OnBundleUnlocked(unlock.bundleId, unlock.cost, _popupActive && _adEventsSubscribed);
}

Task<> PlayerProfilePopupController::HandleUnlockBundleError(UnlockAvatarBundleTaskResult result) {
  using enum UnlockAvatarBundleTaskResult;
  switch (result) {
    case PurchaseError:
    case UnsupportedBundleId:
    case NetworkFail:
      co_return co_await ShowErrorPopup(true);
    case NotEnoughBalance:
      co_return co_await ShowShopController();
    // Not a failure to report: the player is left on the popup and can go on to the next ad.
    case NeedToWatchAd:
    case Success:
      co_return;
  }
  // The switch has no default, so a compiler can warn of a result it does not list. A value
  // outside the enum ends up here.
  throw std::out_of_range("result");
}

Task<> PlayerProfilePopupController::ShowShopController() {
  const Ref<IPlayerProfilePopup> popup = _popup;
  if (!popup) co_return;
  // The spinner guard in UnlockAvatar runs only after this whole task, so without this line the
  // popup would come back from the shop with its spinner still on.
  popup->SetLoadingState(false);
  co_await popup->Hide();
  co_await _shop->TryShowShop({.placement = Shop::ShopPlacement::AvatarProfile,
                               .earnCurrencyLocation = Analytics::EarnLocation::AvatarProfile,
                               .internalShow = true,
                               .section = Shop::ShopSection::Pack});
  // The popup may have been closed for good while the shop was open.
  if (_popupActive) co_await popup->Show();
}

// Turns the ad task's callbacks into one bool that the caller can await: true once the ad is
// consumed and the connection still stands, false otherwise.
Task<bool> PlayerProfilePopupController::ExecuteAdTask(int bundleId) {
  // Stored before the ad starts, so that even an immediate callback finds it. The local copy
  // shares its result with the stored one.
  const Completion<bool> watched = _adWatchTaskCompletionSource.emplace();
  _adWatchTask->placement = Services::AdMonPlacement::AvatarBundle;
  _adWatchTask->SetBundleId(bundleId);
  _canUpdateLoadingText = false;
  // Keeps just the pointer to the name, which is valid for as long as the callbacks live because
  // the names are string literals.
  const auto fail = [this](const char* name) { return [this, name] { OnAdWatchFail(name); }; };
  const auto succeed = [this] { ProcessAdWatchResponse().RunSilent(); };
  // Each outcome leads to a handler that resolves the completion. One that did not would leave
  // UnlockAvatar waiting with its spinner on.
  Services::ShowAndConsumeRewardedAdCallbacks callbacks{
      .grantedRewardConsumeSuccess = succeed,
      .grantedRewardConsumeFail = fail("GrantedRewardConsumeFail"),
      .showRewardedAdNotReady = fail("ShowRewardedAdNotReady"),
      .showRewardedAdFail = fail("ShowRewardedAdFail"),
      .showedRewardedAdConsumeSuccess = succeed,
      .showedRewardedAdConsumeFail = fail("ShowedRewardedAdConsumeFail"),
      .consumeRewardFail = fail("ConsumeRewardFail"),
  };
  Make<Services::ShowAndConsumeRewardedAdTask>(Services::AdMonetizationConstants::AvatarBundle, _adWatchTask.Get(),
                                               std::move(callbacks))
      ->Execute()
      .RunSilent();
  co_return co_await watched;
}

Task<> PlayerProfilePopupController::ProcessAdWatchResponse() {
  if (!_adWatchTaskCompletionSource) co_return;
  // Copied before the await below, during which another ad could put a new completion in the
  // member.
  const Completion<bool> watched = *_adWatchTaskCompletionSource;
  if (!_networkChecker->IsConnected()) {
    // An ad watched without a connection at its end is not counted. The result is resolved after
    // this popup's task ends, so the spinner stays until then.
    co_await ShowNoConnectionPopup();
    watched.Resolve(false);
    co_return;
  }
  _canUpdateLoadingText = true;
  watched.Resolve(true);
}

void PlayerProfilePopupController::OnAdWatchFail(std::string_view reason) {
  if (_adWatchTaskCompletionSource) _adWatchTaskCompletionSource->Resolve(false);
  Log(fmt::format("OnAdWatchFail {0}", reason));
}

}  // namespace Kelvo::Lumora::Profile
