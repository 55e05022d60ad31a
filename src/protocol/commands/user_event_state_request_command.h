#pragma once

#include <cstdint>
#include <vector>

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Fetches the player's state in the given live events.
class UserEventStateRequestCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::MultipleUserEventStateResponseT>> Send(std::vector<std::int64_t> eventIds);
};

}  // namespace Kelvo::Lumora::Network
