#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Network {

// A login was accepted and its session is in place.
struct AuthCommandResponseSignal {
  int64_t playerId = 0;
};

}  // namespace Kelvo::Lumora::Network
