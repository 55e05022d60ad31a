#pragma once

#include "engine/runtime/task.h"
#include "tutorials/tutorial_type.h"

namespace Kelvo::Lumora::Tutorials {

// Runs one step tutorial at a time.
class ITutorialController {
 public:
  virtual ~ITutorialController() = default;

  // Ends once the first step has been started.
  virtual Task<> StartTutorial(TutorialType type) = 0;
  virtual void CancelTutorial() = 0;
  // Ends with the tutorial that was started last, whether it completes or is cancelled.
  virtual Task<> GetTutorialCompleteAwaiter() = 0;
  virtual bool IsTutorialStepsRunning() const = 0;
  // `None` unless one is running.
  virtual TutorialType CurrentTutorialType() const = 0;

  // Until the town has been introduced: whether this is one of the opening levels, and whether it is their last.
  virtual bool IsAlternativeLevelCompleteFlowActive(int level) const = 0;
  virtual bool IsAlternativeLevelCompleteFlowCompleted(int level) const = 0;
  virtual bool ShouldDisableGameExitButton() const = 0;
};

}  // namespace Kelvo::Lumora::Tutorials
