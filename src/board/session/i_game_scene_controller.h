#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// What follows the board's verdict. The scene "Game" exports it.
class IGameSceneController {
 public:
  virtual ~IGameSceneController() = default;

  // At the moment of a win, before the board has come to rest: pays the win and moves the player on, so that a game
  // closed while the last tiles clear keeps it.
  virtual void CommitWin() = 0;
  // Once the board is at rest after CommitWin: the celebration and the way on.
  virtual Task<> LevelComplete() = 0;
  virtual Task<> LevelFail() = 0;
  // From the end of the level's entrance and tutorials until it is won or left.
  virtual bool LevelOpenFinished() const = 0;
};

}  // namespace Kelvo::Lumora::Game
