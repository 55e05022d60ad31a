#pragma once

#include <string>

#include "engine/runtime/inject.h"
#include "engine/runtime/task.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// One action of the queue: a popup, a scene change, a tutorial. It holds the queue until it is resolved, which need not
// be when `Execute` ends. The first resolution counts.
class QueueTask : public Object {
 public:
  // Starts the action; code outside the queue may call this too. A failure of `Execute` is logged and cancels the task.
  Task<bool> Run();
  // True when the action has finished; false when it was removed, was cancelled or failed.
  Task<bool> GetAwaiter() const { return _tcs.GetTask(); }
  bool IsCompleted() const { return _tcs.IsDone(); }

  void Complete() { _tcs.Resolve(true); }
  // Calls `OnCancel`, and resolves the task as false whatever that does.
  void Cancel();

  // The task is dropped while it waits, or cancelled while it runs. Overrides clean up and then call the base.
  virtual void OnRemove() { _tcs.Resolve(false); }
  virtual void OnCancel() { _tcs.Resolve(false); }

  // For the log.
  std::string itemName;

 protected:
  // The work. It calls `Complete` when the queue may go on.
  virtual Task<> Execute() = 0;

 private:
  friend class ReusableQueueTask;

  Task<> ExecuteOrCancel(Task<bool> result);

  Completion<bool> _tcs;
};

class ReusableQueueTask : public QueueTask {
 public:
  // Lets a resolved task be queued again. Does nothing to one that is still unresolved.
  void ResetTaskForReuse() {
    if (IsCompleted()) _tcs = {};
  }
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
