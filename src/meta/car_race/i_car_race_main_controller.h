#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::CarRace {

// The race in which each won level moves the player's car.
class ICarRaceMainController {
 public:
  virtual ~ICarRaceMainController() = default;

  // The session's offer: the start popup once a session, or the race that has finished.
  virtual Task<> TryShow() = 0;
  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::CarRace
