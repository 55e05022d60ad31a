#pragma once

#include <string>

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Tells the player why something cannot be had. Each task ends once its popup has been dismissed, or at once when there
// is none. A popup waits its turn in the action queue, unless `isInternal` says that the caller holds the queue itself.
class IBadNetworkPopupController {
 public:
  virtual ~IBadNetworkPopupController() = default;

  // These choose their text by the connection's status; the first shows nothing while connected.
  // `context` is the queue context; empty for the current one.
  virtual Task<> ShowNoNetwork(bool isInternal, std::string context = {}) = 0;
  virtual Task<> ShowForLevel(bool isInternal) = 0;
  virtual Task<> ShowForTown(bool isInternal) = 0;

  // These queue the generic texts NoLevel and TownNetwork in the current context, whatever the status.
  virtual Task<> ShowNoLevel() = 0;
  virtual Task<> ShowTownNetwork() = 0;
};

}  // namespace Kelvo::Lumora::Popups
