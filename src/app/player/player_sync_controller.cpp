/*
 * Decides after a save or a reconnection whether the local player goes up to the server or the
 * server's comes down. Both triggers run through TryToSyncPlayer, which gives way to a running
 * login, a duplicate session or an account switch, and then chooses by the state of the local save
 * and the ID token. Uploads wait out a short delay and end in SyncPlayerInternal. Downloads copy
 * the last login's record into the model and then reload the game, so they need a successful login
 * first.
 */
#include "app/player/player_sync_controller.h"

#include "app/network/sync_web_command.h"
#include "app/player/auth_model.h"
#include "app/player/player_controller.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/player/web_auth_player_model.h"
#include "app/startup/project_controller.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/commands/auth_command_response_signal.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"

namespace Kelvo::Lumora::Player {
namespace {

constexpr int HttpAccessForbidden = 403;
constexpr int MaxSyncRetryCountAfterAuth = 3;
// Saves come in bursts, and one request carries them all.
constexpr float SyncDelaySeconds = 0.1f;

void Log(std::string_view message) { KelvoLogger::Info("[PlayerSyncController]{0}", message); }

void LogSwitchState(std::string_view message) {
  Log(fmt::format("TryToSyncPlayer->CheckSwitchPlayerState->{0}", message));
}

}  // namespace

void PlayerSyncController::Initialize() {
  _network->OnConnectionStatusChanged.Subscribe(this, &PlayerSyncController::OnConnectionStatusChanged);
  _playerController->OnPlayerDataPersisted.Subscribe(this, &PlayerSyncController::OnPlayerDataPersisted);
  // Each login that fires this signal makes the next successful sync count as a first one again.
  _signals->On<Network::AuthCommandResponseSignal>().Subscribe(
      this, [this](const Network::AuthCommandResponseSignal&) { _isFirstSync = true; });
}

void PlayerSyncController::OnPlayerDataPersisted() {
  Log("OnPlayerDataPersisted");
  // A save made offline needs no queue: the whole player is sent once OnConnectionStatusChanged
  // reports the connection.
  if (!_network->IsConnected()) return Log("no connection yet...");
  Log("_networkChecker.IsConnected");
  TryToSyncPlayer().RunSilent();
}

void PlayerSyncController::OnConnectionStatusChanged(NetworkStatus status) {
  Log("OnConnectionStatusChanged");
  if (status == NetworkStatus::Connected) TryToSyncPlayer().RunSilent();
}

Task<> PlayerSyncController::TryToSyncPlayer() {
  // The sync is dropped, not postponed; a later save or reconnection tries again.
  if (_authTask->IsThereActiveAuthTask()) {
    Log("Cant SyncPlayer-> There is active Auth Task running");
    co_return;
  }
  if (co_await CheckSwitchPlayerState() == SwitchCheck::Stop) co_return;

  Log("TryToSyncPlayer");
  // This test comes before the one for the token: a device that holds a token would otherwise go
  // on to SyncKnownPlayer, which may upload.
  if (_playerController->NeedsServerRecord()) {
    // The local player stands in for an unreadable save, and must never be written over the server's.
    if (co_await AuthenticatePlayer()) co_await ReplaceWithNetworkPlayer();
  } else if (_credentials->HasIdToken()) {
    co_await SyncKnownPlayer();
  } else {
    co_await SyncAfterFirstLogin();
  }
}

Task<> PlayerSyncController::SyncKnownPlayer() {
  if (_auth->IsAuthenticated()) {
    Log("Old player already authenticated, just sync the progress!!!");
    co_return co_await SyncPlayer();
  }

  Log("Old player, but auth needed!");
  if (!co_await AuthenticatePlayer()) co_return;
  // Done before the choice below, so an upload of local progress already carries the server's user
  // id and whatever else this call takes over.
  _player->UpdatePlayerInfoWithServer(*_webAuthPlayer->playerData->user);
  if (_webAuthPlayer->playerData->override_local) {
    Log("Override Local case");
    co_await ReplaceWithNetworkPlayer();
  } else {
    Log("Old player auth success, syncing!");
    co_await SyncPlayer();
  }
}

Task<> PlayerSyncController::SyncAfterFirstLogin() {
  Log("No ID Token, need to auth!");
  if (!co_await AuthenticatePlayer()) co_return;

  // This copy of the pointer keeps the record alive across the waits below, even if the model is
  // given another one meanwhile.
  const std::shared_ptr<const Wire::PlayerT> record = _webAuthPlayer->playerData;
  Log("Auth success!");
  Log("User : " + record->user->name);
  Log(fmt::format("Is fresh user : {0}", BoolText(record->user->is_fresh_user)));
  if (record->user->is_fresh_user) {
    Log("Fresh user, sync local progress to remote!");
    // The local player takes on the server's user id before it is uploaded.
    _player->Update({.userId = record->user->user_id});
    co_await SyncPlayer();
  } else if (record->level > 1 || (record->level == 1 && record->coin > _player->Coin())) {
    // At level 1 the coins decide: a server record with 500 coins replaces a local player with
    // 300, but against a local 500 neither side is changed.
    Log("Uninstall/install case");
    co_await ReplaceWithNetworkPlayer();
  }
}

Task<PlayerSyncController::SwitchCheck> PlayerSyncController::CheckSwitchPlayerState() {
  if (_duplicateSessionListener->IsPopupInQueueOrActive()) {
    LogSwitchState("Duplicate popup active return");
    co_return SwitchCheck::Stop;
  }
  // The usual way out: no switch is approved and no other device has left data.
  if (!_switch->IsSwitchApproved() && !_otherDevice->HasDataFromOtherDevice()) co_return SwitchCheck::Sync;
  if (_project->IsSwitchSceneInProgress()) {
    LogSwitchState("Scene Restart is in progress, so return");
    co_return SwitchCheck::Stop;
  }

  LogSwitchState(" Need switch or Has data from other device");
  // Kept in a variable because the login below may change the answer, while the replacement
  // further down depends on how things stood before it.
  const bool needsLogin = !_auth->IsAuthenticated();
  if (needsLogin) {
    LogSwitchState("Starting Authentication");
    // Both states outlast a failed login, or the next sync would upload the stale player.
    if (!co_await AuthenticatePlayer()) co_return SwitchCheck::Stop;
  }
  _switch->Reset();
  _otherDevice->Reset();
  if (needsLogin) {
    LogSwitchState("ReplaceWithNetworkPlayer");
    co_await ReplaceWithNetworkPlayer();
  }
  LogSwitchState("Already authenticated so we return");
  // Stops this run even if nothing was replaced. Both states are clear by now, so a later save or
  // reconnection can sync.
  co_return SwitchCheck::Stop;
}

Task<bool> PlayerSyncController::AuthenticatePlayer() {
  Log("AuthenticatePlayer");
  const AuthenticateWebResult result = co_await _authTask->Execute();
  if (!result.isSuccess) {
    Log("Auth error : " + EnumName(result.errorType));
    if (result.IsForceUpdateRequired()) OnForceUpdateRequired.Raise();
  }
  co_return result.isSuccess;
}

// Saves at 0, 0.03 and 0.08 seconds lead to one request at about 0.1 seconds, which carries the
// player as it is then.
Task<> PlayerSyncController::SyncPlayer() {
  Log("SyncPlayer");
  // The pending request reads the player only when its delay is over.
  if (std::exchange(_isSyncDelayRunning, true)) {
    Log("Waiting for previous sync, ignoring sync request");
    co_return;
  }
  Log("Starting sync delay");
  co_await Delay(SyncDelaySeconds);
  // Cleared before the request goes out, so a save made while it is under way starts a delay of
  // its own and is not swallowed.
  _isSyncDelayRunning = false;
  Log("Completed sync delay");
  co_await SyncPlayerInternal(0);
}

// Only a 403 answer is tried again, by a fresh login and a recursive call. Other failures end
// here, and the next save or reconnection sends the player anew.
Task<> PlayerSyncController::SyncPlayerInternal(int authRetryCount) {
  Log("SyncPlayerInternal");
  const Network::WebResult result = co_await _syncCommand->Send();
  if (result) {
    // Raised before the flag is cleared, so that listeners learn whether this was the first sync
    // since a login.
    OnPlayerSyncSuccess.Raise(_isFirstSync);
    _isFirstSync = false;
    Log("After sync player : " + _player->ToString());
  } else if (result.Failure().errorType == Wire::ErrorType::SYNC_OUT_OF_ORDER) {
    Log("Sync failed, out of order");
  } else if (result.Failure().errorType == Wire::ErrorType::DUPLICATE_SESSION) {
    _duplicateSessionListener->OnPlayerSyncReturnedDuplicateSession();
    Log("Sync failed, Duplicate session return");
  } else if (result.Failure().statusCode == HttpAccessForbidden) {
    Log("Web token expired, trying to authenticate again!");
    if (!co_await AuthenticatePlayer()) co_return;
    Log("Auth success, web token refreshed!");
    // The count starts at 0 and is tested after the login, so a server that keeps answering 403
    // sees at most four requests: the first and three repeats.
    if (authRetryCount >= MaxSyncRetryCountAfterAuth) {
      Log("No more retry to sync! Something bad happened!");
      co_return;
    }
    Log(fmt::format("Trying to sync again, retry count : {0}", authRetryCount + 1));
    co_await SyncPlayerInternal(authRetryCount + 1);
  }
}

Task<bool> PlayerSyncController::AuthenticateAndSyncOnDuplicateSession() {
  KelvoLogger::Info("[PlayerSyncController] AuthenticateAndSyncOnDuplicateSession");
  Log("AuthenticatePlayer");
  const AuthenticateWebResult result = co_await _authTask->ExecuteWithoutSignalFired();
  KelvoLogger::Info("[PlayerSyncController] AuthenticateAndSyncOnDuplicateSession Auth result: {0}", result.ToString());
  if (result.isSuccess) {
    // An unreadable save has left only a substitute player, which must be replaced before the sync
    // below uploads it.
    if (_playerController->NeedsServerRecord()) ReplaceLocalPlayerWithRemoteOne();
    // Not awaited, so the caller gets the login's result without waiting for the delay and the
    // request.
    SyncPlayer().RunSilent();
  }
  co_return result.isSuccess;
}

// Needs the record of a successful login, which is read here without a check.
void PlayerSyncController::ReplaceLocalPlayerWithRemoteOne() {
  Log("ReplaceLocalPlayerWithRemoteOne");
  _player->UpdateWithNetworkPlayer(*_webAuthPlayer->playerData);
}

void PlayerSyncController::ReplaceLocalPlayerWithOtherDeviceData() {
  if (_otherDevice->HasDataFromOtherDevice()) {
    _player->UpdateWithNetworkPlayerFromOtherDevice(*_otherDevice->PlayerDataInOtherDevice());
  }
}

// Not a coroutine: the model is replaced as soon as this is called, and the caller awaits only the
// reload, which has to find the new player in place.
Task<> PlayerSyncController::ReplaceWithNetworkPlayer() {
  ReplaceLocalPlayerWithRemoteOne();
  return _reloadPlayer->Execute();
}

}  // namespace Kelvo::Lumora::Player
