#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/queue/queue_item.h"
#include "foundation/queue/queue_priority_resolver.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// Names an item for later removal. Without one, the item gets a random identifier.
using QueueItemId = std::optional<std::string>;

// Holds the one running item of several contexts.
class IQueueConcurrencyController {
 public:
  virtual ~IQueueConcurrencyController() = default;

  virtual Ref<QueueItem> ActiveItem() const = 0;
  virtual void SetActiveItem(Ref<QueueItem> item) = 0;
  // An item of a context that is not active has completed.
  virtual void OnItemComplete() = 0;
};

// The waiting items of one screen state, by priority and then in the order of their coming.
class QueueContext final : public Object {
 public:
  QueueContext(std::string contextType, Ref<IQueuePriorityResolver> priorityResolver,
               Weak<IQueueConcurrencyController> concurrencyController);
  // A nameless context that runs its items regardless of any other.
  explicit QueueContext(Ref<IQueuePriorityResolver> priorityResolver)
      : QueueContext({}, std::move(priorityResolver), nullptr) {}

  const std::string& ContextType() const { return _contextType; }
  bool IsQueueEmpty() const { return _queue.empty(); }
  // The running item, which may be another context's.
  Ref<QueueItem> ActiveItem() const;

  // These only queue; `TryRunNextItem` starts.
  Ref<QueueItem> Enqueue(QueueItemType itemType, Ref<QueueTask> task, QueueItemId identifier = {});
  // The very first call ranks with the most urgent item type; each later one outranks everything before it.
  Ref<QueueItem> AddToFirst(Ref<QueueTask> task, QueueItemId identifier = {});
  Ref<QueueItem> AddToLast(Ref<QueueTask> task, QueueItemId identifier = {});

  // Takes the next item without running it.
  Ref<QueueItem> TryDequeue();
  // Dropped tasks get `OnRemove`.
  bool TryRemove(const Ref<QueueItem>& item);
  bool TryRemove(std::string_view id);
  void ClearQueue();

  void TryRunNextItem();
  void CancelActiveItem();
  // An active context starts its next item by itself when one completes.
  void Activate();
  void Deactivate() { _isActive = false; }

 private:
  using Queue = std::multimap<int, Ref<QueueItem>>;

  Ref<QueueItem> Insert(int priority, Ref<QueueTask> task, QueueItemId identifier);
  bool Drop(Queue::iterator entry);
  Task<> RunItem(Ref<QueueItem> item);
  void SetActiveItem(Ref<QueueItem> item);
  void OnItemComplete();

  std::string _contextType;
  Ref<IQueuePriorityResolver> _priorityResolver;
  Weak<IQueueConcurrencyController> _concurrencyController;
  Queue _queue;
  Ref<QueueItem> _activeItem;
  int _minAvailablePriority = 0;
  bool _isActive = false;
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
