#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerDuplicateSessionModel;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Network {

// Pushes the player's whole state to the server.
class SyncWebCommand final : public AbstractWebCommand {
 public:
  // Fails with DUPLICATE_SESSION, after keeping the data, when the account has newer progress from another device.
  Task<WebResult> Send();
  void ResetCounter() { _counter = 1; }

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::PlayerDuplicateSessionModel> _duplicateSession{this};
  // Lets the server notice syncs that arrive out of order.
  int64_t _counter = 1;
};

}  // namespace Kelvo::Lumora::Network
