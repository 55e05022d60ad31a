#pragma once

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Game {

class IReturnTownListener {
 public:
  virtual ~IReturnTownListener() = default;

  // Raised on the way back to the town, once its return animations are prepared.
  Event<> OnReturnToTownScene;
};

}  // namespace Kelvo::Lumora::Game
