#pragma once

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Player {

// Keeps the server's copy of the player in step with the local one.
class IPlayerSyncController {
 public:
  virtual ~IPlayerSyncController() = default;

  // With whether it is the first sync since start-up or since a login.
  Event<bool> OnPlayerSyncSuccess;
  // A login was refused because this version of the game may no longer play.
  Event<> OnForceUpdateRequired;
};

}  // namespace Kelvo::Lumora::Player
