#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// Plays what ends a level. The scene "Game" exports it.
class ILevelEndController {
 public:
  virtual ~ILevelEndController() = default;

  virtual Task<> PlayExitAnim(bool animateBlur) = 0;
  virtual Task<> PlayFailAnim() = 0;
  // Ends with the player's claim. The screen stays up until it is completed, over the town.
  virtual Task<> StartLevelCompleteAnim() = 0;
  virtual Task<> CompleteLevelCompleteAnim() = 0;
  // The same for the first levels, which follow one another without a visit to the town.
  virtual Task<> StartTutorialLevelCompleteAnim(bool isCompleted) = 0;
  virtual Task<> CompleteTutorialLevelCompleteAnim() = 0;
};

}  // namespace Kelvo::Lumora::Game
