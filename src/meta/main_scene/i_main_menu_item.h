#pragma once

#include <functional>

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// A screen that the side menu opens.
class IMainMenuItem {
 public:
  virtual ~IMainMenuItem() = default;

  // Shows it at once, since the menu holds the queue. Calls `onShown` when it is visible and ends when it has closed.
  virtual Task<> ShowInternalFromMenu(std::function<void()> onShown) = 0;
};

}  // namespace Kelvo::Lumora::MainScene
