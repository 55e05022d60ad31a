#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::App {

// Gets the player's next level ready in the hidden scene "Game", which it loads the first time.
class IPrepareLevelTask {
 public:
  virtual ~IPrepareLevelTask() = default;

  // False if the level cannot be had.
  virtual Task<bool> Execute() = 0;
  // Whether the first preparation is over, be it that it found no level. The Play button waits for this.
  virtual bool IsCached() const = 0;
};

}  // namespace Kelvo::Lumora::App
