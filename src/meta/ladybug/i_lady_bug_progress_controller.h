#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug event's progress bar below the town's header.
class ILadyBugProgressController {
 public:
  virtual ~ILadyBugProgressController() = default;

  virtual Task<> Show(float duration) = 0;
  virtual Task<> Hide(float duration) = 0;
  virtual Task<> UpdateProgress(int amount) = 0;
  virtual void TryToCreateProgressBar() = 0;
  virtual void TryToRemoveProgressBar() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
