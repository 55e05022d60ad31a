/*
 * Sends the push credentials to the game server once the player is logged in and the model holds
 * both a user id and a token. Either can come first, so both the login signal and a new
 * subscription call TrySendPushCredentials, and CanSend lets through the one that completes the
 * pair. Player syncs pass the same test before they update the level label.
 */
#include "app/services/notifications/one_signal_controller.h"

#include "app/network/update_push_credentials_command.h"
#include "app/player/auth_model.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "app/services/notifications/push_notification_model.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/time_utils.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::Services {

void OneSignalController::Initialize() {
  using Network::AuthCommandResponseSignal;
  KelvoLogger::Info("OneSignalController, Initialize!");
  _signals->On<AuthCommandResponseSignal>().Subscribe(this, [this](const AuthCommandResponseSignal& signal) {
    KelvoLogger::Info("OneSignal, OnAuthCompleted!");
    // Passes on the id from the login answer, so the label does not depend on what _player holds
    // at this moment.
    TrySendPushCredentials(signal.playerId);
  });
  _service->UpdatedUserPushInfo.Subscribe(this, [this](const std::string& userId, const std::string& pushToken) {
    KelvoLogger::Info("OneSignal, OnUpdatedUserPushInfo! {}", userId);
    SetSubscription(userId, pushToken);
  });
  _sync->OnPlayerSyncSuccess.Subscribe(this, &OneSignalController::OnPlayerSyncSuccess);

  KelvoLogger::Info("OneSignal, CheckPushUserId!");
  // Credentials stored by an earlier run are used at once, without waiting for the push service to
  // report them again.
  const std::string userId = _persistence->GetString(IOneSignalService::PushUserIdKey);
  if (!userId.empty()) SetSubscription(userId, _persistence->GetString(IOneSignalService::PushTokenKey));
}

void OneSignalController::SetSubscription(std::string userId, std::string pushToken) {
  _model->pushUserId = std::move(userId);
  _model->pushToken = std::move(pushToken);
  TrySendPushCredentials(0);
}

bool OneSignalController::CanSend() const { return _auth->IsAuthenticated() && _model->IsReadyToUse(); }

void OneSignalController::TrySendPushCredentials(int64_t playerId) {
  KelvoLogger::Info("OneSignal, TrySendPushCredentials!");
  if (!CanSend()) return;
  KelvoLogger::Info("OneSignal, already authenticated, send push credentials!");
  _command->Send(TimeUtils::GetTimeZoneTag(GetRuntime().GetWallClock()));
  const int64_t id = playerId != 0 ? playerId : _player->Id();
  KelvoLogger::Info("OneSignal, _playerModel.ID : {}", id);
  _service->UpdateUserRelatedData(std::to_string(id));
}

void OneSignalController::OnPlayerSyncSuccess() {
  // The level is remembered just when it is sent, so a sync before login does not use up the
  // update. Syncs that give levels 12, 12 and 13 send 12 and 13.
  if (!CanSend() || _player->NextLevel() == _lastUpdatedLevelId) return;
  _lastUpdatedLevelId = _player->NextLevel();
  _service->UpdatePlayerLevelData(_lastUpdatedLevelId);
}

}  // namespace Kelvo::Lumora::Services
