#pragma once

#include "engine/runtime/event.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Net {

enum class NetworkStatus {
  None,
  NotReachable,  // The device has no network at all.
  Maintenance,
  Connected,
  Disconnected,
};

// Whether the game's servers can be reached.
class INetworkChecker {
 public:
  virtual ~INetworkChecker() = default;

  // Starts the periodic checks; the status is None until then.
  virtual void Init() = 0;
  virtual void UpdateToMaintenance() = 0;

  virtual NetworkStatus Status() const = 0;
  bool IsConnected() const { return Status() == NetworkStatus::Connected; }
  virtual bool IsSlowConnection() const = 0;
  // Asks the device, not the stored status.
  virtual bool IsNotReachableToNetwork() const = 0;

  Event<NetworkStatus> OnConnectionStatusChanged;
  // Raised with true when a ping is overdue. Nothing announces the recovery.
  Event<bool> OnSlowConnection;
};

}  // namespace Kelvo::KelvoLib::inline Net
