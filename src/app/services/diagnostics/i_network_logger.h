#pragma once

#include <cstdint>
#include <string_view>

namespace Kelvo::Lumora::Services {

// Posts records to the remote diagnostic log, without waiting for an answer.
class INetworkLogger {
 public:
  virtual ~INetworkLogger() = default;

  // A start-up milestone. The id is 0 for a player not yet known.
  virtual void LogNetworkMessage(std::string_view step, int64_t playerId) = 0;
  // A saved coin count that is too large to be true.
  virtual void LogIntToLong(int64_t coin, int64_t playerId) = 0;
};

}  // namespace Kelvo::Lumora::Services
