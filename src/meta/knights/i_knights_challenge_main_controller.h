#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Knights {

// The challenge against one opponent, scored by won levels.
class IKnightsChallengeMainController {
 public:
  virtual ~IKnightsChallengeMainController() = default;

  virtual void OnLevelStarted() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void OnLevelFailed() = 0;

  virtual Task<bool> AreAssetsDownloaded() = 0;
};

}  // namespace Kelvo::Lumora::Knights
