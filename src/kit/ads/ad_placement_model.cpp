/*
 * Decides when each placement may show an ad, from its watch limit and, for interstitials, the
 * time since the last restart of their delay. Constructors pass their values to Update, which also
 * serves later configurations and leaves watch counts, level progress and the running delay
 * untouched.
 */
#include "kit/ads/ad_placement_model.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Services {

LifeRefillAdPlacementModel::LifeRefillAdPlacementModel(int adWatchLimit, int8_t lifeToAdd) {
  Update(adWatchLimit, lifeToAdd);
  KelvoLogger::Info("[LifeRefillAdPlacementModel] adWatchLimit {0}, lifeToAdd {1}", adWatchLimit, LifeToAdd());
}

void LifeRefillAdPlacementModel::Update(int adWatchLimit, int8_t lifeToAdd) {
  _adWatchLimit = adWatchLimit;
  _lifeToAdd = lifeToAdd;
}

LevelCompleteAdPlacementModel::LevelCompleteAdPlacementModel(int adWatchLimit, float rewardMultiplier) {
  Update(adWatchLimit, rewardMultiplier);
  KelvoLogger::Info("[LevelCompleteAdPlacementModel] adWatchLimit {0}, rewardMultiplier {1}", adWatchLimit,
                    rewardMultiplier);
}

void LevelCompleteAdPlacementModel::Update(int adWatchLimit, float rewardMultiplier) {
  _adWatchLimit = adWatchLimit;
  _rewardMultiplier = rewardMultiplier;
}

void InterstitialAdPlacementModel::RestartDelay() { _lastWatchedAdDateTime = _time->Now(); }

// The bound is inclusive: a delay of 60 has passed at exactly 60 seconds.
bool InterstitialAdPlacementModel::HasDelayPassed() const {
  return _time->Now() - _lastWatchedAdDateTime >= std::chrono::seconds(_nextAdDelaySeconds);
}

LevelEndAdPlacementModel::LevelEndAdPlacementModel(int adWatchLimit, int sequentialLevelCount, int nextAdDelay) {
  Update(adWatchLimit, sequentialLevelCount, nextAdDelay);
  // Without this the delay would count from a default date, and the first ad would not have to
  // wait.
  RestartDelay();
  KelvoLogger::Info("[LevelEndAdPlacementModel] adWatchLimit {0}, sequentialLevelCount {1}, nextAdDelay {2}",
                    adWatchLimit, sequentialLevelCount, nextAdDelay);
}

// Progress is measured against the new values at once: with three levels counted, lowering the
// sequence from 5 to 3 meets that condition without another level.
void LevelEndAdPlacementModel::Update(int adWatchLimit, int sequentialLevelCount, int nextAdDelay) {
  _adWatchLimit = adWatchLimit;
  _sequentialLevelCount = sequentialLevelCount;
  _nextAdDelaySeconds = nextAdDelay;
}

void LevelEndAdPlacementModel::LevelEnded() {
  _completedLevelInSession = true;
  ++_adLevelCounter;
}

// The next ad needs a full run of levels again, while the base class counts this one towards the
// limit.
void LevelEndAdPlacementModel::AdWatched() {
  _adLevelCounter = 0;
  AdPlacementModel::AdWatched();
}

bool LevelEndAdPlacementModel::CanWatchAd() const {
  // A negative limit skips the delay and the level conditions too, unlike in the town-complete
  // model, which still waits.
  if (_adWatchLimit < 0) return true;
  // With a limit of 5 and a sequence of 3, the third level since the last ad allows another if the
  // delay is over and fewer than 5 were watched. The flag matters for a sequence of 0, which still
  // needs one ended level.
  return HasDelayPassed() && AdPlacementModel::CanWatchAd() && _adLevelCounter >= _sequentialLevelCount &&
         _completedLevelInSession;
}

TownCompleteAdPlacementModel::TownCompleteAdPlacementModel(int adWatchLimit, int nextAdDelay) {
  Update(adWatchLimit, nextAdDelay);
  RestartDelay();
  KelvoLogger::Info("[TownCompleteAdPlacementModel] adWatchLimit {0}, nextAdDelay {1}", adWatchLimit, nextAdDelay);
}

void TownCompleteAdPlacementModel::Update(int adWatchLimit, int nextAdDelay) {
  _adWatchLimit = adWatchLimit;
  _nextAdDelaySeconds = nextAdDelay;
}

}  // namespace Kelvo::Lumora::Services
