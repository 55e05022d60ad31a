#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/event.h"
#include "foundation/queue/queue_context.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// Decides which screen-level action runs now: one at a time across all contexts, and only from the current one.
//
//   const auto task = Make<PopupTask>(...);
//   _queue->Enqueue(PebblemoorQueueItemType::Popup, task);
//   const bool shown = co_await task->GetAwaiter();
class IQueueController {
 public:
  virtual ~IQueueController() = default;

  virtual void AddContext(Ref<QueueContext> queueContext) = 0;
  // The context's waiting items are left as they are.
  virtual void RemoveContext(std::string_view contextType) = 0;
  // A running item goes on to its end, and the items of the former context keep waiting.
  virtual void SwitchContext(std::string_view contextType) = 0;
  // Empty before the first switch and after a switch to an unknown name.
  virtual Ref<QueueContext> CurrentContext() const = 0;
  std::string CurrentContextType() const { return CurrentContext() ? CurrentContext()->ContextType() : ""; }

  // On an idle, started queue the task starts inside the call. An unknown context is logged and gives no item.
  virtual Ref<QueueItem> Enqueue(std::string_view contextType, QueueItemType itemType, Ref<QueueTask> task,
                                 QueueItemId identifier = {}) = 0;
  virtual Ref<QueueItem> AddToFirst(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier = {}) = 0;
  virtual Ref<QueueItem> AddToLast(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier = {}) = 0;

  // The same, in the current context.
  Ref<QueueItem> Enqueue(QueueItemType itemType, Ref<QueueTask> task, QueueItemId identifier = {}) {
    return Enqueue(CurrentContextType(), itemType, std::move(task), std::move(identifier));
  }
  Ref<QueueItem> AddToFirst(Ref<QueueTask> task, QueueItemId identifier = {}) {
    return AddToFirst(CurrentContextType(), std::move(task), std::move(identifier));
  }
  Ref<QueueItem> AddToLast(Ref<QueueTask> task, QueueItemId identifier = {}) {
    return AddToLast(CurrentContextType(), std::move(task), std::move(identifier));
  }

  // These drop waiting items, whose tasks resolve as false. They leave the running item alone.
  virtual void TryRemove(Ref<QueueItem> item) = 0;
  virtual void TryRemove(std::string_view id) = 0;
  virtual void ClearQueueContext(std::string_view contextType) = 0;
  virtual void ClearAllQueueContexts() = 0;

  virtual void CancelActiveItem() = 0;
  virtual void CancelActiveItemAndClearAllContext() = 0;

  // Nothing starts before `Start` or after `Stop`, but items can be queued and a running one goes on.
  virtual void Start() = 0;
  virtual void Stop() = 0;

  // The names of the previous and of the current context; empty for none.
  Event<std::string, std::string> OnContextChanged;
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
