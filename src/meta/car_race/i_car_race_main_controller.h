#pragma once

namespace Kelvo::Lumora::CarRace {

// The race in which each won level moves the player's car.
class ICarRaceMainController {
 public:
  virtual ~ICarRaceMainController() = default;

  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::CarRace
