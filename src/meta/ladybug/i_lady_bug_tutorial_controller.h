#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::LadyBug {

// The two popups of the ladybug tutorial in a level: at the bug's tray slot, and at the jar. Each ends true when the
// player has pressed its button and it has faded out, false when a later popup took its place.
class ILadyBugTutorialController {
 public:
  virtual ~ILadyBugTutorialController() = default;

  virtual Task<bool> ShowCollectableAreaPopup(int index) = 0;
  virtual Task<bool> ShowJarPopup() = 0;
  // Takes the popup away at once, as a level that ends does.
  virtual void Hide() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
