#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::LiveEvents {
class VideoMeterModel;
}

namespace Kelvo::Lumora::Network {

// Reports one watched video-meter ad. On success VideoMeterModel holds the new count and the rewards to claim.
class VideoMeterWatchCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();

 private:
  Inject<LiveEvents::VideoMeterModel> _videoMeter{this};
};

}  // namespace Kelvo::Lumora::Network
