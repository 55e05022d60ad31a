#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Knights {

// The challenge against one opponent, scored by won levels.
class IKnightsChallengeMainController {
 public:
  virtual ~IKnightsChallengeMainController() = default;

  // The session's offer: the result of a finished challenge, or else the intro once a session.
  virtual Task<> TryShow() = 0;

  virtual Task<bool> AreAssetsDownloaded() = 0;
};

}  // namespace Kelvo::Lumora::Knights
