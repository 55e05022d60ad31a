#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

class ILevelViewDelegate;

// The board's coming and going, and the screen after a win.
class ILevelView {
 public:
  virtual ~ILevelView() = default;

  virtual Task<> PlayEntranceAnim(bool animateBlur) = 0;
  virtual Task<> PlayExitAnim(bool animateBlur) = 0;
  virtual Task<> PlayFailAnim() = 0;
  // Each `Play...` ends with the player's claim; its `Finish...` then closes the screen.
  virtual Task<> PlayLevelCompleteAnim(bool canShowAd, float adRewardMultiplier) = 0;
  virtual Task<> FinishLevelCompleteAnim() = 0;
  virtual Task<> PlayTutorialLevelCompleteAnim(bool isCompleted) = 0;
  virtual Task<> FinishTutorialLevelCompleteAnim() = 0;

  virtual void SetDelegate(Weak<ILevelViewDelegate> levelController) = 0;
  virtual void OnLevelCompleteAdWatchSuccess(float rewardMultiplier) = 0;
  virtual void OnLevelCompleteAdWatchFail() = 0;
};

}  // namespace Kelvo::Lumora::Game
