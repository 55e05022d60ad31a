#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// What follows the board's verdict. The scene "Game" exports it.
class IGameSceneController {
 public:
  virtual ~IGameSceneController() = default;

  virtual Task<> LevelComplete() = 0;
  virtual Task<> LevelFail() = 0;
  // From the end of the level's entrance and tutorials until it is won or left.
  virtual bool LevelOpenFinished() const = 0;
};

}  // namespace Kelvo::Lumora::Game
