#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerSwitchModel;
}

namespace Kelvo::Lumora::Network {

// Moves this install to the account that owns the linked social account. The caller then restarts the game.
class SwitchPlayerWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Player::PlayerSwitchModel> _switch{this};
};

}  // namespace Kelvo::Lumora::Network
