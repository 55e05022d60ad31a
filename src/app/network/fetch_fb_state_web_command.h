#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}
namespace Kelvo::Lumora::Services {
class FacebookModel;
}

namespace Kelvo::Lumora::Network {

// Fetches the server's view of the social link, with a preview of the reward for linking.
class FetchFbStateWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<Services::FacebookModel> _facebook{this};
  Inject<Player::PlayerModel> _player{this};
};

}  // namespace Kelvo::Lumora::Network
