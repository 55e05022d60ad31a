#pragma once

#include "engine/core.h"
#include "foundation/tasks/base_task.h"

namespace Kelvo::Lumora::Tutorials {

// One step of a tutorial, used once. It completes when its flow has ended, or else when it is cancelled.
class TutorialTask : public BaseTask<> {
 public:
  void Execute() final { PerformAndComplete().RunSilent(); }
  void Cancel();

 protected:
  virtual Task<> Perform() = 0;
  // Undoes what `Perform` has done so far.
  virtual void OnCancel() {}

  // The waits of `Perform`. A cancel ends the flow inside any of them, so it needs no checks of its own.
  Task<> Wait(float seconds) { return Delay(seconds, _cancellation.Token()); }
  Task<> Until(std::function<bool()> condition) { return WaitUntil(std::move(condition), _cancellation.Token()); }
  Task<> Await(Task<> task);

 private:
  Task<> PerformAndComplete();

  CancellationSource _cancellation;
  Completion<> _cancelled;
};

struct TutorialStepEntry {
  int entryIndex;
  Ref<TutorialTask> task;
};

}  // namespace Kelvo::Lumora::Tutorials
