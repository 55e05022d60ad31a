#pragma once

#include <cstdint>

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

// Fetches the lucky spin event: its stages, prices, pieces and the results drawn for every spin.
class LuckySpinStateWebCommand final : public AbstractWebCommand {
 public:
  Task<WebReply<Wire::LuckySpinStateResponseT>> Send();
};

// Reports how many spins of the event the player has used.
class LuckySpinSyncWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send(std::int64_t eventId, int spins);
};

}  // namespace Kelvo::Lumora::Network
