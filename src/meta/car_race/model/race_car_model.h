#pragma once

#include <cstdint>
#include <string>

namespace Kelvo::Lumora::CarRace {

enum class RaceCarType { Green, Orange };

// One car of the race track, or of the race's town icon: where its racer stood when the race was last seen, and where
// it stands now.
struct RaceCarModel {
  RaceCarType Type() const { return isMyCar ? RaceCarType::Green : RaceCarType::Orange; }
  bool DidFinish() const { return currentStep >= totalStep; }
  int TotalStepFromPreviousToFinish() const { return totalStep - previousStep; }
  // It already stood at the finish line when the race was last seen.
  bool DidCrossTheFinishLine() const { return currentStep >= totalStep && previousStep >= totalStep; }
  std::string ToString() const;

  int raceStage = 0;
  int currentStep = 0;
  int previousStep = 0;
  // The race's finish score.
  int totalStep = 0;
  int rank = 0;
  bool isMyCar = false;
  // False for an empty one of the five lanes.
  bool hasRacer = false;
  int64_t userId = 0;
};

}  // namespace Kelvo::Lumora::CarRace
