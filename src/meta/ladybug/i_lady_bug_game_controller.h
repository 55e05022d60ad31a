#pragma once

#include "engine/runtime/event.h"
#include "engine/runtime/task.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug that lands on the tray during a level.
class ILadyBugGameController {
 public:
  virtual ~ILadyBugGameController() = default;

  // In the order of an attempt.
  virtual void PrepareForNewLevel() = 0;
  virtual Task<> TryShowTutorial() = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual Task<> AwaitAnims() = 0;
  // A bug that is still on the board flies away.
  virtual void Exit() = 0;
  // After a win: the bugs caught in this level count for the event.
  virtual void UpdateEventModel() = 0;

  Event<> MoveToJarEvent;
  // With the slot on which a bug has landed.
  Event<int> OnMovedToCollectableAreaEvent;
};

}  // namespace Kelvo::Lumora::LadyBug
