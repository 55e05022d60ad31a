#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// How the rest of the game prepares, opens and closes a level. The scene "Game" exports it.
class IGameControllerListener {
 public:
  virtual ~IGameControllerListener() = default;

  // Builds the player's next level, or the practice level that has to come before it.
  virtual Task<> LoadAndGenerateNextLevel() = 0;
  // Builds the level that was loaded last.
  virtual Task<> GenerateLevel() = 0;
  // Ends when the board takes input.
  virtual Task<> ShowLevel() = 0;
  virtual void OnGameStart() = 0;
  // From the winning move until the win has led on to the town or the next level. Such a level cannot be left.
  virtual bool IsCelebratingWin() const = 0;
  // Leaves the level as lost. Ends in the town.
  virtual Task<> OnExitConfirmed() = 0;
};

}  // namespace Kelvo::Lumora::Game
