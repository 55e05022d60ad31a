#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Game {

class ILevelViewDelegate;

// The board's coming and going, and what is shown after a win.
class ILevelView {
 public:
  virtual ~ILevelView() = default;

  virtual void SetDelegate(Weak<ILevelViewDelegate> levelDelegate) = 0;

  virtual Task<> PlayEntranceAnim(bool animateBlur) = 0;
  virtual Task<> PlayExitAnim(bool animateBlur) = 0;
  virtual Task<> PlayFailAnim() = 0;

  // Each `Play...` ends when the player has claimed; its `Finish...` then closes the screen.
  virtual Task<> PlayLevelCompleteAnim(bool canShowAd, float adRewardMultiplier) = 0;
  virtual Task<> FinishLevelCompleteAnim() = 0;
  virtual Task<> PlayTutorialLevelCompleteAnim(bool isCompleted) = 0;
  virtual Task<> FinishTutorialLevelCompleteAnim() = 0;

  virtual void OnLevelCompleteAdWatchSuccess(float rewardMultiplier) = 0;
  virtual void OnLevelCompleteAdWatchFail() = 0;
};

}  // namespace Kelvo::Lumora::Game
