#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::MainScene {

// The side menu behind the header's menu button.
class IMainMenuController {
 public:
  virtual ~IMainMenuController() = default;

  // Does nothing while a menu is queued or open.
  virtual void EnqueueMenu() = 0;
  // Outside the queue. Ends when the menu has appeared.
  virtual Task<> ShowMenu() = 0;
  // Ends when the menu, and any screen opened from it, has closed.
  virtual Task<> GetViewDismissAwaiter() = 0;
  virtual void HighlightProfileButton() = 0;
  virtual void RemoveHighlightOnProfileButton() = 0;

  Event<> OnDidProfileButtonClicked;
};

}  // namespace Kelvo::Lumora::MainScene
