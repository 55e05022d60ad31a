/*
 * Writes a car's steps, rank and lane state as one line of text, with the colour worked out from
 * isMyCar through Type().
 */
#include "meta/car_race/model/race_car_model.h"

#include <fmt/format.h>

namespace Kelvo::Lumora::CarRace {

std::string RaceCarModel::ToString() const {
  return fmt::format(
      " PlayerId :{0}, RaceStage: {1}, CurrentStep: {2}, PreviousStep: {3}, TotalStep: {4}, Rank: {5}, IsMyCar: {6}, "
      "HasRacer: {7}, Type: {8}",
      userId, raceStage, currentStep, previousStep, totalStep, rank, isMyCar, hasRacer,
      Type() == RaceCarType::Green ? "Green" : "Orange");
}

}  // namespace Kelvo::Lumora::CarRace
