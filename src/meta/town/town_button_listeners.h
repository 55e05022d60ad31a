#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Town {

class ITownCanvasButtonListener {
 public:
  virtual ~ITownCanvasButtonListener() = default;

  virtual void BuildButtonClicked() = 0;
  virtual void BackButtonClicked() = 0;
  virtual void PlayButtonClicked() = 0;
};

class ITownItemButtonListener {
 public:
  virtual ~ITownItemButtonListener() = default;

  // Buys the item's next step. After a town's last step it ends only when the next town is on the screen.
  virtual Task<> TownItemUpdateRequested(int itemId) = 0;
};

}  // namespace Kelvo::Lumora::Town
