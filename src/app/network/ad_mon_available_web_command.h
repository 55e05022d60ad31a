#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Services {
class AdMonModel;
}

namespace Kelvo::Lumora::Network {

// Asks which ads the player may see at the current level. A failure makes all of them unavailable.
class AdMonAvailableWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Services::AdMonModel> _adMon{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Network
