#pragma once

#include "board/model/booster_type.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Popups {

// Sells a booster that has run out. Of the scene "Game".
class IInsufficientBoosterPopupController {
 public:
  virtual ~IInsufficientBoosterPopupController() = default;

  // Ends when the popup has closed and the booster bar is up to date.
  virtual Task<> ShowPopup(BoosterType boosterType) = 0;
};

}  // namespace Kelvo::Lumora::Popups
