#pragma once

#include "engine/storage/bytes.h"
#include "foundation/net/concurrent_event.h"

namespace Kelvo::KelvoLib::inline Net {

// Watches a connection for silence. It never touches the socket; its owner acts on its requests.
class IHealthCheck {
 public:
  virtual ~IHealthCheck() = default;

  // Raised through the dispatcher, with whether the app is in the background.
  virtual ConcurrentEvent<bool>& OnSlowConnection() = 0;
  // Raised on the checker's thread, with the bytes to send.
  virtual ConcurrentEvent<Bytes>& OnPingRequired() = 0;
  // Raised on the checker's thread: true after too long in the background, false after too long a silence.
  virtual ConcurrentEvent<bool>& OnDisconnectRequired() = 0;

  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual void StartBackgroundCheck() = 0;
  virtual void StopBackgroundCheck() = 0;
  virtual void MessageArrived() = 0;
};

}  // namespace Kelvo::KelvoLib::inline Net
