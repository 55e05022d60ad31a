#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Introduces the practice levels for new blockers.
class INewBlockerTutorialPopupController {
 public:
  virtual ~INewBlockerTutorialPopupController() = default;

  // True if the player wants to play the next of them. With `holdQueue` the answer comes with the tap, while the popup
  // still holds the queue, so that a level queued on it goes before whatever was queued meanwhile; without, it comes
  // once the popup has gone and the queue has moved on.
  virtual Task<bool> ShowPopup(bool holdQueue) = 0;
};

}  // namespace Kelvo::Lumora::Popups
