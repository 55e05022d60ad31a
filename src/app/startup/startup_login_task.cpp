#include "app/startup/startup_login_task.h"

#include "app/player/player_controller.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_switch_model.h"
#include "app/player/web_auth_player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::App {

Task<Player::AuthenticateWebResult> StartupLoginTask::Execute() {
  const bool isFirstLogin = !_credentials->HasIdToken();
  if (_network->IsNotReachableToNetwork()) {
    KelvoLogger::Info("Not reachable to network, pass the auth flow!");
    co_return Player::AuthenticateWebResult();
  }
  const Player::AuthenticateWebResult result = co_await _authTask->Execute();
  if (result.isSuccess) ChoosePlayer(isFirstLogin);
  co_return result;
}

void StartupLoginTask::ChoosePlayer(bool isFirstLogin) {
  const Wire::PlayerT& record = *_webAuthPlayer->playerData;
  KelvoLogger::Info("Root, Auth success!");
  KelvoLogger::Info("Root, User : {0}", record.user->name);
  KelvoLogger::Info("Root, Is fresh user : {0}", BoolText(record.user->is_fresh_user));

  if (_switch->IsSwitchApproved()) {
    ApplySwitch();
  } else if (_otherDevice->HasDataFromOtherDevice()) {
    _sync->ReplaceLocalPlayerWithOtherDeviceData();
    _tutorials->SetTutorialsAsCompleted();
    _otherDevice->Reset();
  } else if (!record.user->is_fresh_user && isFirstLogin) {
    // The progress comes from the server, as on a new install; a later login of this install keeps the tutorials
    // that it has been through, or a player who quit after level 2 would lose the rest of the opening.
    if (record.level > 1) _tutorials->SetTutorialsAsCompleted();
    _sync->ReplaceLocalPlayerWithRemoteOne();
  }
  if (_playerController->NeedsServerRecord()) _sync->ReplaceLocalPlayerWithRemoteOne();
}

void StartupLoginTask::ApplySwitch() {
  if (_switch->DidCreateNewPlayerData()) {
    _tutorials->ResetTutorial();
  } else {
    _sync->ReplaceLocalPlayerWithRemoteOne();
    _tutorials->SetTutorialsAsCompleted();
  }
  _switch->Reset();
}

}  // namespace Kelvo::Lumora::App
