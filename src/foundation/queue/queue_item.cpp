/*
 * Runs or cancels one queued task and reports its end through a stored callback. Cancelling during
 * Run resolves the awaited task, so both paths may reach Complete.
 */
#include "foundation/queue/queue_item.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

QueueItem::QueueItem(std::string id, std::string contextType, Ref<QueueTask> task, std::function<void()> onComplete)
    : _id(std::move(id)),
      _contextType(std::move(contextType)),
      _task(std::move(task)),
      _complete(std::move(onComplete)) {}

std::string QueueItem::TaskName() const {
  const QueueTask& task = *_task;
  return fmt::format("{}({})", TypeName(typeid(task)), task.itemName);
}

Task<> QueueItem::Run() {
  try {
    if (!_task->IsCompleted()) co_await _task->Run();
  } catch (const Cancelled&) {
    // The task's scope has closed, so it can no longer resolve itself.
    _task->Cancel();
  }
  Complete();
}

void QueueItem::Cancel() {
  // The completion callback may drop the last other reference to this item.
  const Ref<QueueItem> keepAlive = this;
  _task->Cancel();
  Complete();
}

void QueueItem::Complete() {
  // The field is emptied before the call, so a nested or later Complete finds nothing to call.
  if (const auto complete = std::exchange(_complete, nullptr)) complete();
}

}  // namespace Kelvo::KelvoLib::inline ActionQueue
