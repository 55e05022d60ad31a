#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// Tells the features around the game what became of a level: the one place where the level's flow reaches them. Each
// call reaches every `ILevelLifecycle` that is bound, in the table's order, and has the meaning given there.
class ILevelResultListener {
 public:
  virtual ~ILevelResultListener() = default;

  // The player's next level is still the one just won.
  virtual void OnLevelCompleted() = 0;
  virtual void OnExitConfirmed() = 0;
  // For every attempt.
  virtual void OnShowLevel() = 0;
  virtual void OnShowReplayPopup() = 0;

  virtual void OnPrepareLevel() = 0;
  virtual Task<> TryShowLevelTutorial() = 0;
  virtual void OnLevelStarted() = 0;
  virtual Task<> OnWinningTap() = 0;
  virtual void OnLevelWon() = 0;
  virtual void OnLevelAdvanced(int nextLevel) = 0;
  virtual Task<> CelebrateWinInTown() = 0;
  virtual void OnLevelStopped() = 0;
  virtual Task<> OnBackInTown() = 0;
};

}  // namespace Kelvo::Lumora::Game
