#include "foundation/tasks/base_task.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline TaskSystem {

void AbstractTask::Run() {
  // Whoever hears of the completion may drop the task while it is still executing.
  const Ref<AbstractTask> keepAlive = this;
  try {
    OnStarted.Raise();
    Begin();
  } catch (const std::exception& error) {
    KelvoLogger::Error("{0})", FullText(error));
    Complete();
  }
}

void AbstractTask::Complete() {
  const Ref<AbstractTask> keepAlive = this;
  OnCompleted.Raise();
}

}  // namespace Kelvo::KelvoLib::inline TaskSystem
