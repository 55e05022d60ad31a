#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Asks whether to play a lost level again. Of the scene "Game".
class ILevelRetryPopupController {
 public:
  virtual ~ILevelRetryPopupController() = default;

  // True for a retry, for which the player has a life; the caller takes it.
  virtual Task<bool> ShowPopup() = 0;
};

}  // namespace Kelvo::Lumora::Popups
