#pragma once

#include <string>
#include <vector>

#include "kit/rewards/reward_base_model.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/model/race_car_model.h"

namespace Kelvo::Lumora::CarRace {

// The lanes of the track, and the cups that always stand at their ends.
inline constexpr int TotalCarCount = 5;
inline constexpr int TotalCupCount = 3;

enum class CupType { Empty, Gold, Silver, Bronze };

// A lane's cup: the rank it stands for, by colour, and what it pays.
struct CupModel {
  static CupModel Empty() { return {}; }
  CupModel() = default;
  CupModel(int rank, Shop::RewardList rewards)
      : type(rank >= 1 && rank <= 3 ? static_cast<CupType>(rank) : CupType::Empty), baseRewards(std::move(rewards)) {}
  bool IsEmpty() const { return type == CupType::Empty || baseRewards.empty(); }

  CupType type = CupType::Empty;
  Shop::RewardList baseRewards;
};

// A racer's plate under the track.
struct CarRacePlayerProfileData {
  std::string name;
  int rank = 0;
  bool didCrossTheFinishLine = false;
  bool isMyPlayer = false;
  int avatarId = 0;
  int bundleId = 0;
  std::string facebookId;
  std::string facebookImageUrl;
};

// What the race scene shows, built when it opens.
struct CarRaceSceneModel {
  std::vector<RaceCarModel> carsModel;
  std::vector<CupModel> cupsModels;
  std::vector<CarRacePlayerProfileData> profileModels;
  RaceObjectiveType activeObjectiveType = RaceObjectiveType::CompleteLevels;
  int finishScore = 0;
  int currentStage = 0;
  int maxStage = 0;
  MyRacerState myRacerState = MyRacerState::Racing;
};

}  // namespace Kelvo::Lumora::CarRace
