/*
 * A step ends by its flow or by Cancel, and a cancelled step is completed by Cancel alone: the
 * flow then leaves without completing it again.
 */
#include "tutorials/framework/tutorial_task.h"

namespace Kelvo::Lumora::Tutorials {

void TutorialTask::Cancel() {
  if (!_cancelled.Resolve()) return;
  _cancellation.Cancel();
  OnCancel();
  Complete();
}

Task<> TutorialTask::Await(Task<> task) {
  co_await WhenAny(task, _cancelled.GetTask());
  // Nothing here stops the awaited task itself; only the flow that waits for it ends.
  if (_cancelled.IsDone()) throw Cancelled();
  task.Result();
}

Task<> TutorialTask::PerformAndComplete() {
  try {
    co_await Perform();
  } catch (const Cancelled&) {
    co_return;
  }
  if (!_cancelled.IsDone()) Complete();
}

}  // namespace Kelvo::Lumora::Tutorials
