#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Tells the server that the video meter event has run out.
class VideoMeterTimeoutWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send();
};

}  // namespace Kelvo::Lumora::Network
