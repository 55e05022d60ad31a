#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Uploads the recorded actions of a failed attempt at a level that the server tracks.
class SendReplayWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send(std::string log, int64_t level);
};

}  // namespace Kelvo::Lumora::Network
