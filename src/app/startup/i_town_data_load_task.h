#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::App {

class ITownDataLoadTask {
 public:
  virtual ~ITownDataLoadTask() = default;

  // Fills TownModel with the player's town and progress. False, with the model unchanged, if the data cannot be had.
  virtual Task<bool> Execute() = 0;
};

}  // namespace Kelvo::Lumora::App
