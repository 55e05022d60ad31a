#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Services {
class PushNotificationModel;
}

namespace Kelvo::Lumora::Network {

// Registers the push subscription with the server. Nobody hears whether it arrived.
class UpdatePushCredentialsCommand final : public AbstractWebCommand {
 public:
  void Send(int16_t timeZoneTag);

 private:
  Inject<Services::PushNotificationModel> _push{this};
};

}  // namespace Kelvo::Lumora::Network
