#pragma once

#include "app/player/player_sync_controller.h"

namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}

namespace Kelvo::Lumora::App {

// The login of the start-up sequence, which decides whether the local player or the server's goes on.
class StartupLoginTask final : public Object {
 public:
  // A failure leaves the local player as it is.
  Task<Player::AuthenticateWebResult> Execute();

 private:
  void ChoosePlayer(bool isFirstLogin);
  void ApplySwitch();

  Inject<INetworkChecker> _network{this};
  Inject<Player::PlayerAuthTask> _authTask{this};
  Inject<Player::UserCredentialsModel> _credentials{this};
  Inject<Player::WebAuthPlayerModel> _webAuthPlayer{this};
  Inject<Player::PlayerController> _playerController{this};
  Inject<Player::PlayerSyncController> _sync{this};
  Inject<Player::PlayerSwitchModel> _switch{this};
  Inject<Player::PlayerDuplicateSessionModel> _otherDevice{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
};

}  // namespace Kelvo::Lumora::App
