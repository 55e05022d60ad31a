#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
class PlayerSwitchModel;
}  // namespace Kelvo::Lumora::Player
namespace Kelvo::Lumora::Services {
class FacebookModel;
}

namespace Kelvo::Lumora::Network {

class IRewardResponseHelper;

// Links the social account to the player and grants the reward for it. If that account belongs to another player,
// PlayerSwitchModel holds the offer to switch afterwards.
class FacebookLinkWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Services::FacebookModel> _facebook{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::PlayerSwitchModel> _switch{this};
  Inject<IRewardResponseHelper> _rewards{this};
};

}  // namespace Kelvo::Lumora::Network
