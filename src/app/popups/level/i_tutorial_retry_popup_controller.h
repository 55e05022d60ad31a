#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Says that one of the opening levels is lost.
class ITutorialRetryPopupController {
 public:
  virtual ~ITutorialRetryPopupController() = default;

  // Ends when the popup has closed.
  virtual Task<> ShowPopup() = 0;
};

}  // namespace Kelvo::Lumora::Popups
