#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Fetches the live events, for the events hub to route and cache.
class FetchEventsRequestCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::ListEventResponseT>> Send();
};

}  // namespace Kelvo::Lumora::Network
