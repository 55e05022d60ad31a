#pragma once

#include <cstdint>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Services {

// How often ads may be shown in one place, and how many watches the server has confirmed there since the app started.
class AdPlacementModel : public Object {
 public:
  virtual void AdWatched() { ++_watchedAdCount; }
  virtual bool CanWatchAd() const { return _watchedAdCount < _adWatchLimit; }

  int AdWatchLimit() const { return _adWatchLimit; }
  int WatchedAdCount() const { return _watchedAdCount; }

 protected:
  int _adWatchLimit = 0;

 private:
  int _watchedAdCount = 0;
};

class LifeRefillAdPlacementModel final : public AdPlacementModel {
 public:
  LifeRefillAdPlacementModel(int adWatchLimit, int8_t lifeToAdd);
  void Update(int adWatchLimit, int8_t lifeToAdd);

  bool CanWatchAd() const override { return _lifeToAdd > 0 && AdPlacementModel::CanWatchAd(); }
  int LifeToAdd() const { return _lifeToAdd; }

 private:
  int8_t _lifeToAdd = 0;
};

class LevelCompleteAdPlacementModel final : public AdPlacementModel {
 public:
  LevelCompleteAdPlacementModel(int adWatchLimit, float rewardMultiplier);
  void Update(int adWatchLimit, float rewardMultiplier);

  float RewardMultiplier() const { return _rewardMultiplier; }

  // A multiplier ad was watched, and its coins are still to be paid.
  bool didEarn = false;

 private:
  float _rewardMultiplier = 0;
};

// An interstitial keeps its distance from the last ad of any kind. A negative limit is no limit.
class InterstitialAdPlacementModel : public AdPlacementModel {
 public:
  void RestartDelay();

 protected:
  bool HasDelayPassed() const;

  int _nextAdDelaySeconds = 0;

 private:
  Inject<Player::TimeModel> _time{this};
  DateTime _lastWatchedAdDateTime;
};

class LevelEndAdPlacementModel final : public InterstitialAdPlacementModel {
 public:
  LevelEndAdPlacementModel(int adWatchLimit, int sequentialLevelCount, int nextAdDelay);
  void Update(int adWatchLimit, int sequentialLevelCount, int nextAdDelay);

  // Counts one won level.
  void LevelEnded();
  void AdWatched() override;
  bool CanWatchAd() const override;

 private:
  int _sequentialLevelCount = 0;
  int _adLevelCounter = 0;
  bool _completedLevelInSession = false;
};

class TownCompleteAdPlacementModel final : public InterstitialAdPlacementModel {
 public:
  TownCompleteAdPlacementModel(int adWatchLimit, int nextAdDelay);
  void Update(int adWatchLimit, int nextAdDelay);

  bool CanWatchAd() const override { return HasDelayPassed() && (_adWatchLimit < 0 || AdPlacementModel::CanWatchAd()); }
};

}  // namespace Kelvo::Lumora::Services
