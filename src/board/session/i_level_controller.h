#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

class ILevelController {
 public:
  virtual ~ILevelController() = default;

  // Builds the level that `LoadLevelDataTask` loaded last.
  virtual Task<> GenerateLevel() = 0;
  // Ends when the board has made its entrance.
  virtual Task<> ShowLevel() = 0;
};

}  // namespace Kelvo::Lumora::Game
