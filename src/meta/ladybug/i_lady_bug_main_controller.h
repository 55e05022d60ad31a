#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug events, as the town and the levels see them.
class ILadyBugMainController {
 public:
  virtual ~ILadyBugMainController() = default;

  // The progress bar runs with steps left to fill, or the ladybug league runs.
  virtual bool IsAnyLadyBugEventActive() const = 0;
  // Puts the jar beside the next level's board while an event runs, and takes it away when none does.
  virtual void GameIconUpdate() = 0;
  virtual void TryToSyncProgressPoint() = 0;
  virtual Task<> TryShowProgressEventIntro() = 0;
  // The intro of the progress bar; `autoShow` only while the player has no points yet.
  virtual Task<> ShowIntroPopup(bool autoShow) = 0;
  // After a win: counts the caught bugs up on the progress bar.
  virtual Task<> TryToUpdateProgress() = 0;
  virtual Task<bool> AreAssetsReady() = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
