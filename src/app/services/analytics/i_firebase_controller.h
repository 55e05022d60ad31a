#pragma once

#include "platform/analytics.h"

namespace Kelvo::Lumora::Services {

// The way of every analytics event: it waits until the SDK is usable, and gets the session id and the offline flag.
class IFirebaseController {
 public:
  virtual ~IFirebaseController() = default;

  virtual Task<bool> AwaitInitializationTask() = 0;
  virtual void LogUserIdToFirebase(int64_t playerId) = 0;
  // `LogEvent("ad_start", {{"town", 3}, {"ad_type", "rewarded"}})`
  virtual void LogEvent(std::string eventName, Platform::Parameters parameters = {}) = 0;
  // Hands a failure that was caught to the crash reports, once the SDK is usable.
  virtual void RecordException(std::string message) = 0;
};

}  // namespace Kelvo::Lumora::Services
