#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Sells a way on after a full tray or a clock that ran out. Of the scene "Game".
class IPlayOnPopupController {
 public:
  virtual ~IPlayOnPopupController() = default;

  // True once a play-on is paid for, false if the player gives up.
  virtual Task<bool> ShowPopup() = 0;
};

}  // namespace Kelvo::Lumora::Popups
