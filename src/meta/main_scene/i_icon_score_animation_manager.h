#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// An icon with a first phase plays it for this long; the others wait for both times before they count.
struct IconAnimationDurationData {
  float phase1Duration = 0;
  float phase1DelayAfter = 0;
};

// An event icon that counts up points after a won level.
class IIconScoreAnimationController {
 public:
  virtual ~IIconScoreAnimationController() = default;

  // Whether it has points to show now.
  virtual bool IsAvailableForScoreAnimationCalculation() = 0;
  virtual bool HasPhase1ScoreAnimation() = 0;
  virtual void SetScoreAnimationDurations(IconAnimationDurationData durations) = 0;
  // Ends with the running score animation.
  virtual Task<> GetAnimationAwaiter() = 0;
};

// Makes the event icons count their points together.
class IIconScoreAnimationManager {
 public:
  virtual ~IIconScoreAnimationManager() = default;

  // Each icon's controller calls this as it initialises.
  virtual void Register(Weak<IIconScoreAnimationController> controller) = 0;
  virtual void CalculateDurations() = 0;
  // Waits for the animations that are running now.
  virtual Task<> AwaitIconAnimations() = 0;
};

}  // namespace Kelvo::Lumora::MainScene
