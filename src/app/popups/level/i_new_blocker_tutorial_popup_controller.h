#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Introduces the practice levels for new blockers.
class INewBlockerTutorialPopupController {
 public:
  virtual ~INewBlockerTutorialPopupController() = default;

  // True if the player wants to play the next of them; it comes with the tap, before the popup lets the queue go on.
  virtual Task<bool> ShowPopup() = 0;
};

}  // namespace Kelvo::Lumora::Popups
