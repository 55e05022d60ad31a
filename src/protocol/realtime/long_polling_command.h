#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

class LongPollingModel;

// Asks for the events after the last one seen. The server answers when it has some, or has waited long enough.
class LongPollingCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::GetRealtimeUpdatesResponseT>> Send();

 private:
  Inject<LongPollingModel> _longPolling{this};
};

}  // namespace Kelvo::Lumora::Network
