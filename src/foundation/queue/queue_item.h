#pragma once

#include <functional>
#include <string>

#include "foundation/queue/queue_task.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// One queued occurrence of a task.
class QueueItem final : public Object {
 public:
  QueueItem(std::string id, std::string contextType, Ref<QueueTask> task, std::function<void()> onComplete);

  const std::string& Id() const { return _id; }
  const std::string& ContextType() const { return _contextType; }
  bool IsCompleted() const { return _task->IsCompleted(); }
  // The task's class and its item name: "PopupTask(SettingsPopup)".
  std::string TaskName() const;

  // Runs the task unless it is resolved already, and completes the item once it is.
  Task<> Run();
  void Cancel();
  void Remove() { _task->OnRemove(); }
  // Lets the queue go on. Only the first call counts.
  void Complete();

 private:
  std::string _id;
  std::string _contextType;
  Ref<QueueTask> _task;
  std::function<void()> _complete;
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
