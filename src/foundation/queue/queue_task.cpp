#include "foundation/queue/queue_task.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// A flow of the task's scope, so that the queue hears of it when that scope closes under an unresolved task.
Task<bool> QueueTask::Run() {
  const Task<bool> result = GetAwaiter();
  ExecuteOrCancel(result).RunSilent();
  co_return co_await result;
}

void QueueTask::Cancel() {
  const Ref<QueueTask> keepAlive = this;
  // A waiter may reset the task for reuse, and that next use is not the one being cancelled.
  const Completion<bool> tcs = _tcs;
  if (IsAlive()) Console::Guard([this] { OnCancel(); });
  tcs.Resolve(false);
}

Task<> QueueTask::ExecuteOrCancel(Task<bool> result) {
  try {
    co_await Execute();
    co_return;
  } catch (const std::exception& error) {
    KelvoLogger::Error(error.what());
  }
  if (!result.IsDone()) Cancel();
}

}  // namespace Kelvo::KelvoLib::inline ActionQueue
