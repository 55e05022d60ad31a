#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Offers to undo the move that lost a level to a blocker. Of the scene "Game".
class IBlockerFailedPopupController {
 public:
  virtual ~IBlockerFailedPopupController() = default;

  // True once the move is undone, false if the player gives up.
  virtual Task<bool> ShowPopup() = 0;
};

}  // namespace Kelvo::Lumora::Popups
