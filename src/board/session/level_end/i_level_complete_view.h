#pragma once

#include "app/player/unlocks/feature_unlock_model.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

class ILevelViewDelegate;

// The screen after a won level. It belongs to the main scene, since it closes over the town.
// For each win: `Init`, `PrepareForReuse`, one layout, its `Play...`, and later its `Finish...`.
class ILevelCompleteView {
 public:
  virtual ~ILevelCompleteView() = default;

  virtual void SetDelegate(Weak<ILevelViewDelegate> levelDelegate) = 0;
  virtual void Init() = 0;
  virtual void PrepareForReuse() = 0;

  virtual void ApplyLayout(bool canShowAd, float adRewardMultiplier) = 0;
  virtual void ApplyTutorialLayout() = 0;
  virtual void ApplyFeatureUnlockLayout(bool canShowAd, float adRewardMultiplier) = 0;

  // Each ends when the player has claimed.
  virtual Task<> PlayLevelComplete() = 0;
  virtual Task<> PlayTutorialComplete(bool isCompleted) = 0;
  virtual Task<> PlayNewBlockerTutorial(bool isCompleted, bool canShowAd) = 0;
  virtual Task<> PlayFeatureUnlock(Player::FeatureUnlockData unlockData, bool canShowAd) = 0;

  virtual Task<> FinishLevelComplete() = 0;
  virtual void FinishTutorialComplete() = 0;
  virtual Task<> FinishFeatureUnlockComplete(Player::FeatureUnlockData unlockData) = 0;
  virtual Task<> FinishNewBlockerComplete(bool isInProgress) = 0;

  virtual void OnLevelCompleteAdWatchSuccess(float rewardMultiplier) = 0;
  virtual void OnLevelCompleteAdWatchFail() = 0;
};

}  // namespace Kelvo::Lumora::Game
