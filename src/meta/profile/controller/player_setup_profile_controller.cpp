/*
 * Offers the set-up popup to a player whose profile is not set up, and gets the chosen name and
 * avatar to the server. TryShow opens the popup, directly or through the town queue, and lasts
 * until it is dismissed. With a connection, TryConfirm sends the choice and closes the popup on
 * success; offline it keeps the choice on the device, sets the player up locally and closes at
 * once. A kept choice goes out through SaveRequest, in the same session or from Initialize at a
 * later start. Successful updates end in AfterProfileUpdate, which also removes the kept choice.
 */
#include "meta/profile/controller/player_setup_profile_controller.h"

#include "analytics/player_profile_analytics.h"
#include "app/player/player_model.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/popup_task.h"
#include "meta/profile/i_profile_avatar_tutorial_main_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/model/player_info_provider.h"
#include "meta/profile/network/profile_tasks.h"
#include "tutorials/tutorial_model.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Profile {

namespace {

// The words of the popup.
const std::vector<std::string> PopupTerms{"Profile/setup_title", "Profile/setup_message", "Profile/your_name",
                                          "Profile/name_placeholder", "Profile/save"};

}  // namespace

void PlayerSetupProfileController::Log(std::string_view message) {
  KelvoLogger::Info("[PlayerSetupProfileController] {0}", message);
}

void PlayerSetupProfileController::Initialize() {
  // This just gives the drawing a head start, since TryShow asks for the same terms and waits for
  // them. A player who is already set up gets no popup and needs none of them.
  if (!_player->ProfileIsSetup()) _glyphs->DrawAheadTerms(PopupTerms);
  _playerInfoProvider = Make<PlayerInfoProvider>();
  // Subscribed before the early return below, so a late answer is also heard in a session that
  // began with nothing kept.
  _profileUpdateTask->LateSuccess.Subscribe(this, &PlayerSetupProfileController::OnLateSetup);
  if (!_playerInfoProvider->HasRegisteredPlayerInfo()) return;
  // Bars the popup for this session through CanShowPopup: the player has already chosen, and the
  // choice just has to be sent.
  _hasRegisterPlayerInfo = true;
  SaveRequest(_playerInfoProvider->GetRegisteredName(), _playerInfoProvider->GetRegisteredAvatarId(),
              _playerInfoProvider->GetRegisteredBundleId());
}

// A picture URL, an earlier showing in this session, a kept choice or a finished set-up each rule
// the popup out. The menu passes true for skipFreshUserCheck, so being a fresh user or not having
// completed the town tutorial does not stop it there.
bool PlayerSetupProfileController::CanShowPopup(bool skipFreshUserCheck) const {
  if (!_player->PictureUrl().empty() || _isEnqueued || _hasRegisterPlayerInfo) return false;
  if (!skipFreshUserCheck && (_player->IsFreshUser() || !_tutorials->IsTownTutorialCompleted())) return false;
  return !_player->ProfileIsSetup();
}

Task<> PlayerSetupProfileController::ShowInternalFromMenu(std::function<void()> onShown) {
  KelvoLogger::Info("[PlayerSetupProfileController] ShowInternalFromMenu");
  co_await TryShow(true, true, std::move(onShown));
}

Task<> PlayerSetupProfileController::TryShow(bool showInternal, bool skipFreshUserCheck,
                                             std::function<void()> onShown) {
  if (!CanShowPopup(skipFreshUserCheck)) co_return;
  // Once a session, even when it is closed unsaved: from then on the menu opens the profile popup.
  _isEnqueued = true;
  // It comes a few frames into the session, with more new words than a frame can draw: it waits for their glyphs.
  _glyphs->DrawAheadTerms(PopupTerms);
  // _isEnqueued is set before this wait, so a second call arriving during it is turned away by
  // CanShowPopup.
  co_await WaitUntil([this] { return _glyphs->HasDrawnTerms(PopupTerms); });
  // The picture test goes along as the task's condition, because CanShowPopup saw just the moment
  // of the call and a picture URL may be filled in while the popup waits for glyphs or in the
  // queue.
  const auto task = Make<App::ConditionalPopupTask>([this] { return _player->PictureUrl().empty(); },
                                                    Popups::PopupType::PlayerSetupProfilePopup, GeneratePopupData());
  // Filled on the direct path alone, where the run itself is awaited at the end; a queued task is
  // run by the queue, so its dismissal is awaited instead.
  std::optional<Task<bool>> run;
  if (showInternal) {
    run = task->Run();
  } else {
    _queue->Enqueue(App::QueueContexts::Town, App::PebblemoorQueueItemType::Popup, task);
  }
  const Ref<IPlayerSetupProfilePopup> popup = co_await task->GetPopup<IPlayerSetupProfilePopup>();
  if (!popup) co_return;
  _popup = popup;
  _analytics->SetupPopupOpenEvent();
  popup->SetDelegate(*this);
  if (onShown) onShown();
  if (run) {
    co_await *run;
  } else {
    co_await task->WaitForDismissal();
  }
  _popup = nullptr;
}

PlayerSetupProfileData PlayerSetupProfileController::GeneratePopupData() const {
  PlayerSetupProfileData data;
  const std::string fullName = _player->GetFullName();
  // A name with "Guest" anywhere in it gives an empty name field: "Guest1234" becomes "", while
  // "Maple" is kept. The search is case-sensitive, so "guest7" is kept too.
  data.playerName = fullName.find("Guest") == std::string::npos ? fullName : "";
  data.defaultAvatarBundle = _avatars->DefaultAvatarBundle();
  data.avatarProvider = &*_pictureProvider;
  data.pictureUrl = _player->PictureUrl();
  return data;
}

std::string PlayerSetupProfileController::GetFullName() const { return _player->GetFullName(); }

void PlayerSetupProfileController::TryConfirm(std::string name, int avatarId, int bundleId) {
  Log(fmt::format("TryConfirm name: {0} avatarId: {1} bundleId: {2}", name, avatarId, bundleId));
  _profileTutorial->OnPlayerProfileSetupFromPopup();
  _analytics->SetupPopupConfirmEvent();
  _analytics->ProfileAvatarChangeEvent(avatarId, bundleId);
  // Online the popup stays open until the reply, so the player can try again after a failure.
  // Offline there is no reply to wait for, so the choice takes effect locally at once.
  if (_networkChecker->IsConnected()) {
    SetNameAndAvatarRequest(std::move(name), avatarId, bundleId).RunSilent();
    return;
  }
  // Stored on the device first, so that Initialize finds the choice at the next start if the
  // session ends before it is sent.
  _playerInfoProvider->Save(name, avatarId, bundleId);
  _notifications->ShowNameAndAvatarChanged();
  _player->SetupProfile(name, avatarId, bundleId);
  SaveRequest(name, avatarId, bundleId);
  if (_popup) _popup->Dismiss().RunSilent();
}

Task<> PlayerSetupProfileController::SetNameAndAvatarRequest(std::string name, int avatarId, int bundleId) {
  // _popup may be cleared during the request, so the loading view is switched off, and a failure
  // shown, through the reference taken at the start.
  const Ref<IPlayerSetupProfilePopup> popup = _popup;
  if (popup) popup->SetLoadingVisibility(true);
  const bool result = co_await _profileUpdateTask->Execute(name, avatarId, bundleId);
  if (popup) popup->SetLoadingVisibility(false);
  Log(fmt::format("ProfileUpdateTask result: {0}", BoolText(result)));
  if (!result) {
    if (popup) popup->NameChangeFailed();
    co_return;
  }
  _notifications->ShowNameAndAvatarChanged();
  AfterProfileUpdate();
  if (popup) co_await popup->Dismiss();
}

// The command has set the player up by the reply already; a popup that told of the time-out goes as on a success.
void PlayerSetupProfileController::OnLateSetup() {
  Log("ProfileUpdateTask answered late");
  AfterProfileUpdate();
  // The update above is wanted in either case; without an open popup there is nothing to dismiss
  // and no notice is shown.
  if (!_popup) return;
  _notifications->ShowNameAndAvatarChanged();
  _popup->Dismiss().RunSilent();
}

void PlayerSetupProfileController::AfterProfileUpdate() {
  _player->Update();
  // Without this the next Initialize would find the kept choice and start sending it again.
  _playerInfoProvider->ClearSetupProfileData();
}

// A choice kept offline goes to the server when the connection is there: now, or at the first change to connected.
void PlayerSetupProfileController::SaveRequest(std::string name, int avatarId, int bundleId) {
  if (_networkChecker->IsConnected()) {
    ProcessSavedRequest(std::move(name), avatarId, bundleId).RunSilent();
    return;
  }
  // The name and ids are captured by value because the callback runs after this method has
  // returned and its parameters are gone.
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, [this, name, avatarId, bundleId](NetworkStatus status) {
    _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
    if (status == NetworkStatus::Connected) ProcessSavedRequest(name, avatarId, bundleId).RunSilent();
  });
}

// The set-up flag of the player on this device was set by the offline choice itself, so only the server's own record
// tells whether the choice has arrived there.
Task<> PlayerSetupProfileController::ProcessSavedRequest(std::string name, int avatarId, int bundleId) {
  // Lets one call settle the choice at a time: a second one, arriving while the first awaits its
  // reply, would send the same choice twice.
  if (std::exchange(_isSettling, true)) co_return;
  // Lowers the flag on every way out, early returns included, so a failed try does not block later
  // ones. It has to stand after the test above, or a call turned away there would lower the flag
  // of the one still running.
  const Finally settled([this] { _isSettling = false; });
  if (_player->ServerProfileIsSetup()) {
    _playerInfoProvider->ClearSetupProfileData();
    co_return;
  }
  const bool result = co_await _profileUpdateTask->Execute(name, avatarId, bundleId);
  Log(fmt::format("ChangeName result: {0}", BoolText(result)));
  // After a failure the kept choice stays on the device, where Initialize takes it up at the next
  // start.
  if (result) AfterProfileUpdate();
}

}  // namespace Kelvo::Lumora::Profile
