/*
 * Ties the avatar offer's model, icon and popup to the catalogue, the popup queue and the shop.
 * Fetched products go through `UpdateOffer`, which configures the model or hides the icon, and on
 * to `UpdateIcon`, which needs the downloads to be there before it shows anything. `Show` queues
 * the popup, keeps a weak reference to it and starts a refresh of the shop's bundles. The
 * purchases reach the popup through that reference, and one for coins first waits for the refresh.
 */
#include "meta/offers/controller/avatar_offer_controller.h"

#include <fmt/ranges.h>

#include <stdexcept>

#include "analytics/avatar_offer_analytics.h"
#include "analytics/player_profile_analytics.h"
#include "app/player/player_model.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_shop_controller.h"
#include "board/model/game_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "kit/store/buy_purchase_item_task.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/avatar_offer_model.h"
#include "meta/offers/model/pm_popup_offer.h"
#include "meta/profile/i_avatar_bundle_sale.h"
#include "meta/profile/i_avatar_controller.h"
#include "ui/assets/remote_assets.h"
#include "ui/avatars/i_avatar_provider.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Offers {
namespace {

// A day and a run between the openings of its own.
constexpr auto AutoShowInterval = std::chrono::hours(24);

template <class... Args>
void Log(fmt::format_string<Args...> format, Args&&... args) {
  KelvoLogger::Info("[AvatarOffer] {0}", fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace

void AvatarOfferController::Initialize() {
  _purchaseController->OnProductsFetched.Subscribe(this, &AvatarOfferController::UpdateOffer);
  WaitForAvatars().RunSilent();
  // The products may have been fetched before the subscription above, and no event would then
  // announce them.
  if (_purchaseModel->IsInitialized()) UpdateOffer();
}

void AvatarOfferController::Dispose() { _purchaseController->OnProductsFetched.Unsubscribe(this); }

Task<> AvatarOfferController::WaitForAvatars() {
  co_await _avatarController->GetAllAvatarBundlesDownloadedAwaiter();
  // The catalogue and the avatar downloads can finish in either order, so the icon is looked at
  // again here; `UpdateOffer` may have found bundles missing.
  co_await UpdateIcon();
}

void AvatarOfferController::UpdateOffer() {
  const auto& offers = _purchaseModel->Current().popupOfferItems;
  const auto found = std::ranges::find(offers, Shop::PopupOfferType::AvatarOffer, &PMPopupOffer::popupOfferType);
  // An item marked as an avatar offer but of another class casts to null, and is treated like a
  // catalogue without the offer.
  auto offer = found == offers.end() ? nullptr : std::dynamic_pointer_cast<const AvatarOfferPurchaseModel>(*found);
  _avatarOfferModel->hasOffer = offer != nullptr;
  if (!offer) {
    _iconController->UpdateIconState(false);
    return;
  }
  try {
    _avatarOfferModel->Configure(std::move(offer));
  } catch (const std::invalid_argument& error) {
    // `hasOffer` was set before `Configure` threw, so it has to be taken back here along with the
    // icon.
    KelvoLogger::Warn("[AvatarOffer] The offer is left out: {0}", error.what());
    _avatarOfferModel->hasOffer = false;
    _iconController->UpdateIconState(false);
    return;
  }
  UpdateIcon().RunSilent();
}

Task<> AvatarOfferController::UpdateIcon() {
  const bool assetsReady = Services::RemoteAssetHelpers::IsAssetValidAndDownloaded(*this, AvatarOfferModel::AssetLabel);
  // An empty list passes this test, so it is left to `IsOfferActiveAndValid` to judge such an
  // offer.
  const bool bundlesReady = std::ranges::all_of(_avatarOfferModel->Bundles(), [this](const AvatarOfferBundle& bundle) {
    return _avatarProvider->IsAvatarBundleDownloaded(bundle.bundleId);
  });
  if (assetsReady && bundlesReady) {
    _iconController->UpdateIconState(_avatarOfferModel->IsOfferActiveAndValid());
  } else if (assetsReady) {
    // The icon keeps its present state here; `WaitForAvatars` runs this method again once the
    // bundles are downloaded.
    KelvoLogger::Info("[AvatarOfferController] some avatar bundles are not ready");
  } else {
    // The next catalogue shows the icon.
    co_await Services::DownloadRemoteAsset(*this, AvatarOfferModel::AssetLabel);
  }
}

bool AvatarOfferController::IsShownToday() const { return IsShownToday(*_persistence, _time->Now()); }

bool AvatarOfferController::IsShownToday(const IDataPersistenceWithDeletionList& settings, DateTime now) {
  const DateTime lastShown = settings.GetDateTime(PrefKey, MinDateTime);
  Log("Now: {0} Last Shown Date: {1}", ToTicks(now), ToTicks(lastShown));
  // Exactly 24 hours still count as shown: after an opening at 10:00, the offer is free again just
  // after 10:00 the next day. With no stored date, `MinDateTime` makes the gap far longer than a
  // day.
  return now - lastShown <= AutoShowInterval;
}

bool AvatarOfferController::HasConnection() const { return _networkChecker->IsConnected(); }

bool AvatarOfferController::CanPurchaseWithCoin(int64_t costAmount) const { return _playerModel->Coin() >= costAmount; }

bool AvatarOfferController::IsOfferActive() const { return _avatarOfferModel->IsOfferActive(); }

void AvatarOfferController::ShowNotification() { _inGameNotificationController->ShowAvatarBundleUnlock(); }

Task<> AvatarOfferController::FetchOffers() { co_await _purchaseController->UpdatePurchaseItems(); }

Task<> AvatarOfferController::TryShow() {
  if (!_avatarOfferModel->IsOfferActive()) co_return;
  if (_gameModel->levelPlayCount < AvatarOfferModel::LevelPlayCountThreshold) co_return;
  // The stored date holds across restarts, while the model's flag covers the running session, even
  // one that lasts longer than a day.
  if (IsShownToday() || _avatarOfferModel->autoShownInSession || !HasConnection()) co_return;
  co_await Show(true);
}

// Ends when the popup is dismissed, or at once if none came, so a caller that awaits it is held up
// for as long as the offer is open.
Task<> AvatarOfferController::Show(bool isAutoShow) {
  const auto task = Make<App::ConditionalPopupTask>(
      [this] { return HasConnection(); }, Popups::PopupType::AvatarOfferPopup,
      AvatarOfferPopupData(Weak<IAvatarOfferPopupDelegate>(this), Weak<AvatarOfferModel>(_avatarOfferModel.Get())));
  _queueController->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::AvatarOffer, task);
  const Ref<IAvatarOfferPopup> popup = co_await task->GetPopup<IAvatarOfferPopup>();
  _popup = popup;
  // Counted also when the popup did not come, as when the device went offline before its turn.
  if (isAutoShow) {
    _avatarOfferModel->autoShownInSession = true;
    _persistence->SetDateTime(PrefKey, _time->Now(), /*addToDeletionList=*/true);
  }
  if (!popup) co_return;
  if (const auto& item = _avatarOfferModel->BundlesItem()) {
    _avatarOfferAnalytics->LogAvatarOfferOpen(*item, _avatarOfferModel->Bundles());
  }
  // Not awaited here, so the popup is usable meanwhile; `PurchaseWithInGameCost` waits for it
  // instead.
  _fetchTask = _getShopBundlesTask->Execute();
  co_await popup->GetDismissAwaiter();
}

void AvatarOfferController::SetLoading(bool isVisible) const {
  if (const auto popup = Popup()) popup->SetLoadingVisibility(isVisible);
}

// True means that the bundle is the player's, whether unlocked now or earlier. Each way out has to
// take the loading state back; when coins are short, `ShowShopForCoins` does it.
Task<bool> AvatarOfferController::PurchaseWithInGameCost(int bundleId) {
  SetLoading(true);
  // Ownership and price are read below, after the refresh has ended.
  if (_fetchTask) co_await *_fetchTask;
  const std::vector<int>& owned = _playerModel->AvatarData().playerAvatarBundleIds;
  if (std::ranges::find(owned, bundleId) != owned.end()) {
    // A late answer to an earlier unlock has made it the player's, and taken its coins.
    Log("Bundle {0} is owned already", bundleId);
    _gameHeaderController->UpdateCoin(true).RunSilent();
    _avatarOfferModel->MarkBought(bundleId);
    SetLoading(false);
    co_return true;
  }
  const Profile::ShopAvatarBundleData* entry = _avatarModel->GetShopAvatarBundleData(bundleId);
  // The offer sells for coins alone; without the shop's entry its price is not known.
  if (!entry || entry->cost.type != Shop::CostType::Coin) {
    Log("Bundle {0} is not on sale for coins", bundleId);
    SetLoading(false);
    co_return false;
  }
  // A copy, so that nothing after the suspensions below depends on the model's pointer staying
  // valid.
  const Profile::ShopAvatarBundleData bundle = *entry;
  const auto price = static_cast<int32_t>(bundle.cost.amount);
  if (_playerModel->Coin() < price) {
    Log("Insufficient coin");
    co_await ShowShopForCoins();
    co_return false;
  }
  // Coins, analytics and the bought mark follow only on success, so a failed unlock leaves the
  // offer as it was.
  if (co_await _unlockAvatarBundleTask->Execute(bundle) != Profile::UnlockAvatarBundleTaskResult::Success) {
    SetLoading(false);
    co_return false;
  }
  _gameHeaderController->UpdateCoin(true).RunSilent();
  _profileAnalytics->SpendVirtualCurrencyEvent(Analytics::SpendLocation::AvatarOffer, price, bundleId);
  _avatarOfferAnalytics->LogAvatarOfferCoin(price, bundleId);
  co_await _getShopBundlesTask->Execute();
  _avatarOfferModel->MarkBought(bundleId);
  Log("{0}", JoinTexts(_avatarOfferModel->Bundles(), ","));
  SetLoading(false);
  co_return true;
}

Task<> AvatarOfferController::ShowShopForCoins() {
  const Ref<IAvatarOfferPopup> popup = Popup();
  // Hidden rather than dismissed, so that the same popup can return after the shop and `Show` goes
  // on waiting for it.
  if (popup) co_await popup->Hide();
  SetLoading(false);
  co_await _shopController->TryShowShop({.placement = Shop::ShopPlacement::AvatarOffer,
                                         .earnCurrencyLocation = Analytics::EarnLocation::AvatarOffer,
                                         .internalShow = true,
                                         .section = Shop::ShopSection::Coin});
  // The popup may have ended while the shop was open. Holding a reference does not rule that out,
  // so its object is asked.
  if (popup && popup.GetObject()->IsAlive()) co_await popup->Show();
}

// Returns true once the store's purchase has succeeded, even if no popup is left to play the
// rewards.
Task<bool> AvatarOfferController::PurchaseAll() {
  const Ref<IAvatarOfferPopup> popup = Popup();
  if (!HasConnection()) {
    if (popup) co_await popup->Hide();
    co_await _badNetworkPopupController->ShowNoNetwork(/*isInternal=*/true);
    if (popup) co_await popup->Show();
    co_return false;
  }
  const std::shared_ptr<Shop::PMPurchaseItem> item = _avatarOfferModel->BundlesItem();
  if (!item) co_return false;
  _purchaseController->SetEarnLocation(Analytics::EarnLocation::AvatarOffer, Shop::ShopPlacement::AvatarOffer);
  const std::shared_ptr<const AvatarOfferPurchaseModel>& offer = _avatarOfferModel->PurchaseModel();
  if (!co_await Make<Services::BuyPurchaseItemTask>(item->ProductId(), offer ? offer->offerId : 0)->Execute()) {
    Log("Purchase Failed");
    co_return false;
  }
  Log("Purchase Success");
  _avatarOfferAnalytics->LogAvatarOfferPurchaseAll(*item, _avatarOfferModel->Bundles());
  // Every bundle of the offer, also those no longer for sale on their own; the store's grant has added them already.
  std::vector<int> owned = _playerModel->AvatarData().playerAvatarBundleIds;
  // Adds what is missing without duplicates: with 3 and 5 owned and an offer of 5 and 8, the list
  // becomes 3, 5, 8.
  for (const AvatarOfferBundle& bundle : _avatarOfferModel->Bundles()) {
    if (std::ranges::find(owned, bundle.bundleId) == owned.end()) owned.push_back(bundle.bundleId);
  }
  _playerModel->UpdateBundlesWithNetwork(std::move(owned));
  ShowNotification();
  _iconController->UpdateIconState(false);
  if (!popup) co_return true;
  co_await popup->Hide();
  co_await popup->PlayRewardAnimation();
  // Dismissed last, because the popup itself plays the reward animation; this also lets the
  // waiting `Show` finish.
  co_await popup->Dismiss();
  co_return true;
}

}  // namespace Kelvo::Lumora::Offers
