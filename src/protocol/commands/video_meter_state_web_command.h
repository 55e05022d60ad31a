#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Fetches the state of the video meter event, for the caller to apply and cache.
class VideoMeterStateWebCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::VideoMeterEventStateResponseT>> Send();
};

}  // namespace Kelvo::Lumora::Network
