/*
 * Keeps the player's race score in persistence under a single key, not tied to a race id, so one
 * race's score stays until Reset().
 */
#include "meta/car_race/network/car_race_cache_helper.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::CarRace {

int CarRaceCacheHelper::GetMyRacerScore() const {
  const int score = _persistence->GetInt(CarRaceScoreKey, 0);
  KelvoLogger::Debug("[CarRace][Cache] Get Score in cache:{0}", score);
  return score;
}

void CarRaceCacheHelper::SaveMyRacerScore(int newScore) {
  const int cachedScore = _persistence->GetInt(CarRaceScoreKey, 0);
  KelvoLogger::Debug("[CarRace][Cache] SaveScore: newScore:{0}, cachedScore: {1}", newScore, cachedScore);
  // Only raises the score: with 5 stored, 3 is ignored and 6 is written. Lowering it takes
  // Reset().
  if (newScore > cachedScore) _persistence->SetInt(CarRaceScoreKey, newScore, true);
}

void CarRaceCacheHelper::Reset() {
  _persistence->SetInt(CarRaceScoreKey, 0, true);
  KelvoLogger::Debug("[CarRace][Cache] RESET CACHE");
}

}  // namespace Kelvo::Lumora::CarRace
