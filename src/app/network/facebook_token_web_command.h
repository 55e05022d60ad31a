#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Services {
class FacebookModel;
}

namespace Kelvo::Lumora::Network {

// Hands the social network's access token to the server. Nobody hears whether it arrived.
class FacebookTokenWebCommand final : public AbstractWebCommand {
 public:
  void Send();

 private:
  Inject<Services::FacebookModel> _facebook{this};
};

}  // namespace Kelvo::Lumora::Network
