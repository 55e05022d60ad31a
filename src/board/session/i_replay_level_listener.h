#pragma once

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Game {

class IReplayLevelListener {
 public:
  virtual ~IReplayLevelListener() = default;

  // Raised when the player starts the same level again.
  Event<> OnReplayLevel;
};

}  // namespace Kelvo::Lumora::Game
