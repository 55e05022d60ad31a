#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Game {

// The rules of one booster. They know nothing of stock or locks.
class IBoosterController {
 public:
  virtual ~IBoosterController() = default;

  // Whether it would act on the board as it is now.
  virtual bool CanUse() const = 0;
  // Ends when the models and the animations are done. The board must be at rest.
  virtual Task<> Use() = 0;
};

}  // namespace Kelvo::Lumora::Game
