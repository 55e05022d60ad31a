#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// The level clock. On a level without one every operation does nothing.
class ITimerBlockerController {
 public:
  virtual ~ITimerBlockerController() = default;

  virtual bool IsTimerSet() const = 0;
  // Shows the bar, waits for a tap unless the level is being replayed, and starts counting.
  virtual Task<> TryShow() = 0;
  virtual void Pause(bool pauseAnimations) = 0;
  // Does not start a clock that has not run yet.
  virtual void Resume() = 0;

  // The seconds that a play-on gives: half the level's time, but no more than fills the clock.
  virtual float GetPlayOnAddDuration() const = 0;
  // The caller resumes afterwards.
  virtual Task<> AddPlayOnDuration() = 0;

  virtual void SetTopBarVisibility(bool isVisible) = 0;
  virtual Task<> HideBar(float duration) = 0;
  virtual Task<> AwaitAnims() = 0;
};

}  // namespace Kelvo::Lumora::Game
