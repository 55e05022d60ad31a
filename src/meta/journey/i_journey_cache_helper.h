#pragma once

#include <memory>

#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Journey {

// Keeps the player's season progress on the device, between syncs and across restarts.
class IJourneyCacheHelper {
 public:
  virtual ~IJourneyCacheHelper() = default;

  virtual void SaveUserState() = 0;
  // Null when nothing is cached.
  virtual std::shared_ptr<const Wire::JourneyUserEventStateT> GetUserState() = 0;
  virtual void Reset() = 0;
};

}  // namespace Kelvo::Lumora::Journey
