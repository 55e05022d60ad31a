#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::LadyBug {

enum class LadyBugState { None, FlyingToCollectableArea, IdleCollectableArea, FlyingToExit, FlyingToJar };

// The ladybugs of the current attempt.
class LadyBugMatchModel final : public Object {
 public:
  void PrepareForReuse() {
    capturedBugs = currentBlastCount = 0;
    currentIndex = -1;
    state = LadyBugState::None;
  }

  int capturedBugs = 0;
  // The slot of the tray that the bug sits on or flies to; -1 for none.
  int currentIndex = -1;
  // Since the last catch.
  int currentBlastCount = 0;
  LadyBugState state = LadyBugState::None;
};

}  // namespace Kelvo::Lumora::LadyBug
