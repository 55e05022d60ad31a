/*
 * Drives the profile popup from opening to dismissal and carries name, avatar and bundle changes
 * to the server. Show fills the popup from the models and stays suspended until it is dismissed;
 * meanwhile the popup's callbacks record the chosen avatar or open the shop page. Dismissal
 * compares the choice with the player's data, writes the differences locally, keeps the pending
 * flags through _playerInfoProvider and then starts the requests. Initialize reads those flags
 * back, so a change that did not get through is tried again after a player sync. Initialize has to
 * run before a dismissal or a request, because it creates _playerInfoProvider.
 */
#include "meta/profile/controller/player_profile_popup_controller.h"

#include "analytics/player_profile_analytics.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/popups/messages/i_generic_text_popup_controller.h"
#include "app/shop/i_pm_purchase_controller.h"
#include "app/shop/i_purchase_item_fetcher.h"
#include "app/shop/i_shop_controller.h"
#include "app/shop/model/pm_purchase_model.h"
#include "engine/runtime/scope.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_tasks.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "kit/header/i_game_header_controller.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "meta/profile/i_profile_avatar_tutorial_main_controller.h"
#include "meta/profile/model/player_info_provider.h"
#include "meta/profile/network/profile_tasks.h"
#include "meta/profile/network/profile_web_commands.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/avatars/avatar_provider.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Profile {
namespace {

// Ids of the cell that shows the social-network picture in the popup's grid.
// PlayerProfileAvatarData turns them into 0 and 0 when the avatar carries an fbUrl, so the
// player's data gets 0 and 0 and not -1 and 1.
constexpr int FbAvatarCellId = -1;
constexpr int FbBundleCellId = 1;

}  // namespace

void PlayerProfilePopupController::Log(std::string_view message) {
  KelvoLogger::Info("[PlayerProfilePopupController] {0}", message);
}

void PlayerProfilePopupController::Initialize() {
  // The profile opens from the menu with the names of the bundles and more new words than its first frame could draw.
  std::vector<std::string> shownTerms{"Popup/avatar_add_more_info"};
  for (const auto& [key, term] : _terms->All()) {
    // Keys with these two prefixes are gathered by the loop; the add-more text lies outside both,
    // which is why the list starts with it.
    if (key.starts_with("Profile/") || key.starts_with("Avatar/avatar_")) shownTerms.push_back(key);
  }
  _glyphs->DrawAheadTerms(shownTerms);
  _playerInfoProvider = Make<PlayerInfoProvider>();
  // Subscribed here rather than in Show, so an unlock answered late reaches OnLateUnlock whether
  // or not the popup is open.
  _unlockAvatarBundleTask->Late.Subscribe(this, &PlayerProfilePopupController::OnLateUnlock);
  _isNameChanged = _playerInfoProvider->IsNameChanged();
  _isAvatarChanged = _playerInfoProvider->IsAvatarChanged();
  // With no name, avatar or unlock pending, the sync is not listened to and start-up causes no
  // request.
  if (_isNameChanged || _isAvatarChanged || _unlockCommand->Underway()) {
    _playerSync->OnPlayerSyncSuccess.Subscribe(this, &PlayerProfilePopupController::OnPlayerSyncSuccess);
  }
}

// Resending what was changed offline.

void PlayerProfilePopupController::OnPlayerSyncSuccess(bool) {
  // A sync reported while disconnected keeps the subscription, so the next one gets another try;
  // the first with a connection ends it.
  if (!_networkChecker->IsConnected()) return;
  _playerSync->OnPlayerSyncSuccess.Unsubscribe(this);
  TryToSyncPlayerInfo();
}

void PlayerProfilePopupController::TryToSyncPlayerInfo() {
  if (_networkChecker->IsConnected()) return TryToRequestProfileChange();
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, [this](NetworkStatus) {
    // While the popup is open the pending change is left alone, since OnDismissClicked calls
    // TryToRequestProfileChange itself once the final choice is known.
    if (!_popupActive) TryToRequestProfileChange();
  });
}

// Starts one request for each pending item and waits for none of them, so they can overlap. With
// the name flag set, the avatar flag clear and no unlock underway, just RequestChangeName runs.
void PlayerProfilePopupController::TryToRequestProfileChange() {
  if (!_networkChecker->IsConnected()) return;
  if (_isAvatarChanged) RequestChangeAvatar().RunSilent();
  if (_isNameChanged) RequestChangeName().RunSilent();
  if (_unlockCommand->Underway()) ResendUnlock().RunSilent();
  // Reached only past the connection check, so the wait for a connection is over. A request that
  // fails keeps its flag, and a later call, such as the next dismissal, starts it again.
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
}

// An unlock whose answer never came, as when the game was killed while it came: the server answers a bundle that it has
// unlocked with the owned list alone, and unlocks one that it never saw, or that a sync took back, by what was paid, so
// the price is paid once either way.
Task<> PlayerProfilePopupController::ResendUnlock() {
  // Held as a local value because the bundle and the coins are still needed after Send has
  // finished, whatever the command then reports as underway.
  const std::optional<UnlockUnderway> underway = _unlockCommand->Underway();
  if (!underway) co_return;
  Log(fmt::format("the unlock of bundle {0} is sent again", underway->bundleId));
  Shop::CostBaseModel price;
  if (underway->coins > 0) price = {.type = Shop::CostType::Coin, .amount = underway->coins};
  // The spend event and the header's coin update follow a successful answer to an unlock paid in
  // coins. With 0 coins there is no spending to report, and after a failed Send neither step is
  // taken.
  if (!co_await _unlockCommand->Send(underway->bundleId, price) || underway->coins == 0) co_return;
  _analytics->SpendVirtualCurrencyEvent(Analytics::SpendLocation::AvatarProfile, underway->coins, underway->bundleId);
  _header->UpdateCoin(false).RunSilent();
}

Task<> PlayerProfilePopupController::RequestChangeAvatar() {
  // The ids are read at the time of sending, so a retry sends the avatar that is current then, not
  // the one from when the change was flagged.
  if (!co_await _changeAvatarTask->Execute(_avatarModel->PlayerAvatarId(), _avatarModel->PlayerAvatarBundleId())) {
    co_return;
  }
  // Flag and kept record are cleared together, after success; the early return above leaves both
  // in place for a retry.
  _isAvatarChanged = false;
  _playerInfoProvider->ClearAvatarChangeData();
}

Task<> PlayerProfilePopupController::RequestChangeName() {
  if (!_player->CanChangeName()) co_return;
  if (!co_await _changeNameTask->Execute(_player->Name())) co_return;
  _isNameChanged = false;
  _playerInfoProvider->ClearNameChangeData();
}

// Opening and closing.

Task<> PlayerProfilePopupController::ShowInternalFromMenu(std::function<void()> onShown) {
  Log("ShowInternalFromMenu");
  co_await Show(std::move(onShown));
}

// One call spans a whole showing: it waits for the popup, announces it, waits for its dismissal
// and then clears up. The choice is set to the player's current data before the popup exists, so
// its callbacks find valid values.
Task<> PlayerProfilePopupController::Show(std::function<void()> onShown) {
  // The tutorial may have called GetShownAwaiter before the popup opened; that completion is kept,
  // because it is the one resolved below. The dismiss awaiter is made anew, as one left from a
  // finished showing is already resolved.
  if (!_shownAwaiter) _shownAwaiter.emplace();
  _dismissAwaiter.emplace();
  // The check is made once, at the first showing with a connection. An offline showing leaves the
  // flag clear, so a later one can still make it.
  if (!_avatarAssetChecked && _networkChecker->IsConnected()) {
    _avatarAssetChecked = true;
    _avatarProvider->CheckAndDownloadAssets();
  }
  _popupActive = true;
  // Starting from the current avatar means that a dismissal without a selection finds no avatar
  // change.
  _changedAvatar = {{.id = _avatarModel->PlayerAvatarId(), .bundleId = _avatarModel->PlayerAvatarBundleId()}};
  _changedName = _player->Name();
  // The first visit to the shop page in each showing fetches the list again; later visits in the
  // same showing can use the list already in the model.
  _shouldFetchShopAvatarList = true;

  const auto task = Make<App::PopupTask>(Popups::PopupType::PlayerProfilePopup, GeneratePopupData());
  // Not awaited: GetPopup hands out the popup while the run is still going, and WaitForDismissal
  // further down marks its end.
  const Task<bool> run = task->Run();
  const Ref<IPlayerProfilePopup> popup = co_await task->GetPopup<IPlayerProfilePopup>();
  if (!popup) co_return;
  _popup = popup;
  // Called after _popup is set, so that a hook such as HighlightMainView has a popup to act on
  // when called from here or by whoever awaited the showing.
  if (onShown) onShown();
  _shownAwaiter->Resolve();
  _analytics->ProfilePopupActionEvent(false);
  co_await task->WaitForDismissal();
  // The closed popup, its grid and the avatars' pictures go; the next showing makes them anew.
  _popup = nullptr;
  // Dropped so that GetShownAwaiter waits for the next showing instead of returning a completion
  // that is already resolved.
  _shownAwaiter.reset();
  // Needed for a dismissal straight from the shop page, where the back button's own unsubscribing
  // did not run.
  UnsubscribeAdEvents();
  _popupActive = false;
  // A dismissal that came from elsewhere releases the tutorial all the same.
  if (_dismissAwaiter) _dismissAwaiter->Resolve();
}

PlayerProfilePopupData PlayerProfilePopupController::GeneratePopupData() {
  // The picture's cell is selected when both ids are zero and there is a picture URL. Ids 0 and 0
  // with a URL select cell -1 of bundle 1; without a URL they stay 0 and 0. Avatar 3 of bundle 2
  // is selected as it is, with or without a picture.
  const bool showsFacebook = _avatarModel->AreAvatarAndBundleIdZero() && !_player->PictureUrl().empty();
  PlayerProfilePopupData data;
  data.showAddMoreButton = _avatarModel->IsPlayerHasAnyLockedAvatarBundle();
  data.showDismissButton = !IsTutorialRunning();
  data.canChangeName = _player->CanChangeName();
  data.selectedAvatarId = showsFacebook ? FbAvatarCellId : _avatarModel->PlayerAvatarId();
  data.selectedBundleId = showsFacebook ? FbBundleCellId : _avatarModel->PlayerAvatarBundleId();
  data.lastPurchasedBundleId = data.selectedBundleId;
  data.lastVisitedShopBundleId = _lastVisitedShopBundleId;
  data.playerAvatarList = GetAvatarList();
  // The popup is given the addresses of the picture provider and of this controller, so both have
  // to stay alive for as long as it may use them.
  data.profilePictureProvider = &*_pictureProvider;
  data.delegate = this;
  return data;
}

// Adds the picture's cell to a local list, so the model's bundles stay as they are. Avatars 1 and
// 2 in the first bundle become -1, 1 and 2. Without a picture, or when the first bundle is absent
// or empty, the list is returned unchanged; the emptiness test has to precede front().
std::vector<AvatarBundle> PlayerProfilePopupController::GetAvatarList() const {
  std::vector<AvatarBundle> list = _avatarModel->PlayerAvatarBundles();
  if (_player->PictureUrl().empty() || list.empty() || list.front().avatars.empty()) return list;
  AvatarBundle& first = list.front();
  first.avatars.insert(first.avatars.begin(),
                       AvatarData{.id = FbAvatarCellId, .bundleId = FbBundleCellId, .fbUrl = _player->PictureUrl()});
  return list;
}

bool PlayerProfilePopupController::IsTutorialRunning() const {
  return _tutorialController->CurrentTutorialType() == Tutorials::TutorialType::ProfileAvatar;
}

std::string PlayerProfilePopupController::GetFullName() const { return _player->GetFullName(); }

// Just remembers the choice; the player's data is written at dismissal. The reload comes first
// because the next statement moves the avatar away. For the picture's cell the popup is reloaded
// with -1 and 1, while the log shows 0 and 0.
void PlayerProfilePopupController::OnAvatarSelected(AvatarData avatar) {
  if (_popup) _popup->ReloadAvatars(avatar.id, avatar.bundleId);
  _changedAvatar = {std::move(avatar)};
  Log(fmt::format("OnAvatarSelected avatarId: {0}, bundleId: {1}", _changedAvatar.AvatarId(),
                  _changedAvatar.BundleId()));
}

void PlayerProfilePopupController::OnDismissClicked(std::string name) {
  Log("OnDismissClicked");
  _addMoreButtonClickTCS.reset();
  _changedName = std::move(name);
  // Compared through AvatarId and BundleId, so the picture counts as 0 and 0. Choosing it when the
  // model holds 0 and 0 is no change; choosing it when the model holds avatar 3 of bundle 2 is
  // one.
  const bool avatarChanged = _changedAvatar.AvatarId() != _avatarModel->PlayerAvatarId() ||
                             _changedAvatar.BundleId() != _avatarModel->PlayerAvatarBundleId();
  const bool nameChanged = _changedName != _player->GetFullName();
  if (avatarChanged) {
    // Dismissal raises the flags but does not lower them, so a change still pending from an
    // earlier showing stays pending when this one changes nothing.
    _isAvatarChanged = true;
    _player->UpdateAvatar(_changedAvatar.AvatarId(), _changedAvatar.BundleId());
    _analytics->ProfileAvatarChangeEvent(_changedAvatar.AvatarId(), _changedAvatar.BundleId());
  }
  if (nameChanged) {
    _isNameChanged = true;
    _player->UpdateName(_changedName, "");
  }
  if (avatarChanged && nameChanged) {
    _notifications->ShowNameAndAvatarChanged();
  } else if (avatarChanged) {
    _notifications->ShowAvatarChanged();
  } else if (nameChanged) {
    _notifications->ShowNameChanged();
  }
  // Written before the requests start: a request that succeeds clears its record, and a write
  // after that could bring the flag back. It also keeps the change if the session ends before the
  // answer.
  _playerInfoProvider->SetNameAndAvatarChangeState(_isNameChanged, _isAvatarChanged);
  TryToRequestProfileChange();
  if (_popup) _popup->Dismiss().RunSilent();
  // Cleared without waiting for the popup to finish closing, so that ShowErrorPopup and
  // ShowNoConnectionPopup, if one of them is waiting, do not bring it back.
  _popupActive = false;
  if (_dismissAwaiter) _dismissAwaiter->Resolve();
}

// Closes without committing: the player's data and the pending flags are left alone, and the next
// Show overwrites the selected avatar.
void PlayerProfilePopupController::ForceDismiss() {
  _addMoreButtonClickTCS.reset();
  if (_popup) _popup->Dismiss().RunSilent();
  _popupActive = false;
  if (_dismissAwaiter) _dismissAwaiter->Resolve();
}

// The tutorial's hooks.

Task<> PlayerProfilePopupController::GetShownAwaiter() {
  if (!_shownAwaiter) _shownAwaiter.emplace();
  return _shownAwaiter->GetTask();
}

Task<> PlayerProfilePopupController::GetDismissAwaiter() {
  if (!_dismissAwaiter) _dismissAwaiter.emplace();
  return _dismissAwaiter->GetTask();
}

Task<> PlayerProfilePopupController::GetAddMoreButtonClickAwaiter() {
  if (!_addMoreButtonClickTCS) _addMoreButtonClickTCS.emplace();
  return _addMoreButtonClickTCS->GetTask();
}

// This and the following highlight hooks do nothing without a popup, so they may be called before
// a showing or after it.
void PlayerProfilePopupController::HighlightMainView() {
  if (_popup) _popup->HighlightMainView();
}
void PlayerProfilePopupController::RemoveHighlightOnMainView() {
  if (_popup) _popup->RemoveHighlightOnMainView();
}
void PlayerProfilePopupController::HighlightAddMoreButton() {
  if (_popup) _popup->HighlightAddMoreButton();
}
void PlayerProfilePopupController::RemoveHighlightOnAddMoreButton() {
  if (_popup) _popup->RemoveHighlightOnAddMoreButton();
}
void PlayerProfilePopupController::HighlightBundleContentView() {
  if (_popup) _popup->HighlightBundleContentView();
}
void PlayerProfilePopupController::RemoveHighlightOnBundleContentView() {
  if (_popup) _popup->RemoveHighlightOnBundleContentView();
}

// The shop page.

void PlayerProfilePopupController::OnAddMoreButtonClicked() { OpenShopPage().RunSilent(); }

// With a connection and an initialized purchase model it shows the list, fetching it first if this
// showing has not done so or the list is empty. A failed or empty fetch leads to the error popup
// or, in the tutorial, to the kept list. Otherwise the tutorial gets its kept list, a player with
// an initialized purchase model gets the no-connection message, and what remains is just logged.
Task<> PlayerProfilePopupController::OpenShopPage() {
  Log("OnAddMoreButtonClicked");
  if (!_addMoreButtonClickTCS) _addMoreButtonClickTCS.emplace();
  // Held for the whole coroutine, because _popup can become null during the fetch while the
  // loading state still has to be taken off this popup.
  const Ref<IPlayerProfilePopup> popup = _popup;
  if (!popup) co_return;
  const auto& list = _avatarModel->ShopAvatarBundleList();
  if (_networkChecker->IsConnected() && _purchaseModel->IsInitialized()) {
    if (!_shouldFetchShopAvatarList && list && !list->empty()) {
      SubscribeAdEvents();
      ShowPopupShopAvatarBundleContent();
      co_return;
    }
    _analytics->ProfilePopupActionEvent(true);
    popup->SetLoadingState(true);
    const bool fetched = co_await _getShopBundlesTask->Execute();
    popup->SetLoadingState(false);
    // Asked for again, as the fetch may have replaced what the model held before the wait.
    const auto& fresh = _avatarModel->ShopAvatarBundleList();
    if (fetched && fresh && !fresh->empty()) {
      _shouldFetchShopAvatarList = false;
      SubscribeAdEvents();
      ShowPopupShopAvatarBundleContent();
      if (_addMoreButtonClickTCS) _addMoreButtonClickTCS->Resolve();
      co_return;
    }
    // The tutorial's overlay lies over the popups and waits for the shop page, so it takes the list kept on the device
    // as offline, rather than a message that nobody could close.
    if (IsTutorialRunning()) {
      Log("The avatar bundles on sale could not be fetched: the tutorial shows those kept");
      ShowCachedListForTutorial();
      co_return;
    }
    co_await ShowErrorPopup(false);
    co_return;
  }
  if (IsTutorialRunning()) {
    Log("OnAddMoreButtonClickedInTutorialWhileOffline");
    ShowCachedListForTutorial();
    co_return;
  }
  if (_purchaseModel->IsInitialized()) {
    ShowNoConnectionPopup().RunSilent();
    co_return;
  }
  Log("Shop content could not open due to _purchaseModel not initialized");
}

void PlayerProfilePopupController::ShowPopupShopAvatarBundleContent() {
  const auto& list = _avatarModel->ShopAvatarBundleList();
  // The popup may have been closed while the list was being fetched, so both are checked here
  // again.
  if (!_popup || !list) return;
  _popup->ShowShopAvatarBundleContent(*list, _ads->IsRewardedAdReady(), _lastVisitedShopBundleId);
}

// Offline, or when the list cannot be fetched, the tutorial shows the list it kept. With none it is cancelled, which
// gives the popup its close button back: the tutorial hides it and waits for the shop page.
void PlayerProfilePopupController::ShowCachedListForTutorial() {
  std::optional<std::vector<ShopAvatarBundleData>> cached = _profileTutorial->GetShopAvatarBundleListFromCache();
  if (!cached || cached->empty() || !_popup) {
    Log("No kept list of avatar bundles: the tutorial ends");
    _tutorialController->CancelTutorial();
    if (_popup) _popup->ShowPlayerAvatarContent();
    return;
  }
  if (_addMoreButtonClickTCS) _addMoreButtonClickTCS->Resolve();
  // Has to come before the next call, which moves the list out of cached. That call passes false
  // where the online path passes IsRewardedAdReady and 0 where it passes the last visited bundle,
  // and no ad events are subscribed on this path.
  _avatarModel->SetShopAvatarBundleFromCache(*cached);
  _popup->ShowShopAvatarBundleContent(std::move(*cached), false, 0);
}

void PlayerProfilePopupController::OnBackFromShopAvatarButtonClicked() {
  UnsubscribeAdEvents();
  if (_popup) _popup->ShowPlayerAvatarContent();
}

void PlayerProfilePopupController::SubscribeAdEvents() {
  // The exchange raises the flag and returns its former value, so opening the shop page again in
  // the same showing does not subscribe twice.
  if (std::exchange(_adEventsSubscribed, true)) return;
  _ads->AdDownloadReady.Subscribe(this, &PlayerProfilePopupController::OnAdReady);
  _ads->AdDownloadStarted.Subscribe(this, &PlayerProfilePopupController::OnAdLoadStart);
  _ads->AdDownloadFail.Subscribe(this, [this](const Services::KelvoAdInfo&) { ShowErrorPopup(false).RunSilent(); });
}

void PlayerProfilePopupController::UnsubscribeAdEvents() {
  // Called by the back button and at the end of a showing, so it often finds nothing subscribed
  // and leaves.
  if (!std::exchange(_adEventsSubscribed, false)) return;
  _ads->AdDownloadReady.Unsubscribe(this);
  _ads->AdDownloadStarted.Unsubscribe(this);
  _ads->AdDownloadFail.Unsubscribe(this);
}

void PlayerProfilePopupController::OnAdLoadStart(const Services::KelvoAdInfo& info) {
  if (_popup && _canUpdateLoadingText && info.adType == Services::AdMonetizationConstants::Rewarded) {
    // A load can start while a rewarded ad is already there to be watched; the loading state is
    // then set to false rather than true.
    _popup->SetAdLoadingState(!_ads->IsRewardedAdReady());
  }
}

void PlayerProfilePopupController::OnAdReady(const Services::KelvoAdInfo& info) {
  if (_popup && _canUpdateLoadingText && info.adType == Services::AdMonetizationConstants::Rewarded) {
    _popup->SetAdLoadingState(false);
  }
}

// Hides the profile popup, waits for the message to finish and then shows the profile again. The
// local reference keeps the popup usable across the waits, and _popupActive is tested afterwards
// because a dismissal in the meantime must not be undone.
Task<> PlayerProfilePopupController::ShowErrorPopup(bool purchaseError) {
  const Ref<IPlayerProfilePopup> popup = _popup;
  if (popup) co_await popup->Hide();
  using Popups::GenericTextPopupType;
  co_await GetScope().Resolve<Popups::IGenericTextPopupController>().ShowInternal(
      purchaseError ? GenericTextPopupType::PurchaseFailed : GenericTextPopupType::LoadingProblem);
  if (popup && _popupActive) co_await popup->Show();
}

Task<> PlayerProfilePopupController::ShowNoConnectionPopup() {
  const Ref<IPlayerProfilePopup> popup = _popup;
  if (popup) co_await popup->Hide();
  co_await _badNetwork->ShowNoNetwork(true);
  if (popup && _popupActive) co_await popup->Show();
}

}  // namespace Kelvo::Lumora::Profile
