#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Reports the video-meter ads watched so far. The reply, for the caller to apply, holds the new count and the rewards
// to claim; one without the meter's state is a failure.
class VideoMeterWatchCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::VideoMeterAdWatchResponseT>> Send(int watchCount);
};

}  // namespace Kelvo::Lumora::Network
