#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug events, as the town and the levels see them.
class ILadyBugMainController {
 public:
  virtual ~ILadyBugMainController() = default;

  virtual bool IsAnyLadyBugEventActive() const = 0;
  virtual void GameIconUpdate() = 0;
  virtual void TryToSyncProgressPoint() = 0;
  virtual Task<> TryShowProgressEventIntro() = 0;
  // After a win: counts the caught bugs up on the progress bar.
  virtual Task<> TryToUpdateProgress() = 0;
  virtual Task<bool> AreAssetsReady() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
