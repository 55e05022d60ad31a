/*
 * Keeps waiting items sorted by priority and runs them one after another. An item goes from
 * `Insert` through `TryRunNextItem` into the active slot, and its completion callback empties the
 * slot and starts the next one. With a concurrency controller that slot is shared, so an item of
 * another context also holds this one back.
 */
#include "foundation/queue/queue_context.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/guid.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

QueueContext::QueueContext(std::string contextType, Ref<IQueuePriorityResolver> priorityResolver,
                           Weak<IQueueConcurrencyController> concurrencyController)
    : _contextType(std::move(contextType)),
      _priorityResolver(std::move(priorityResolver)),
      _concurrencyController(concurrencyController) {}

// The shared slot wins over the context's own, which counts only without a controller.
Ref<QueueItem> QueueContext::ActiveItem() const {
  return _concurrencyController ? _concurrencyController->ActiveItem() : _activeItem;
}

void QueueContext::SetActiveItem(Ref<QueueItem> item) {
  _activeItem = item;
  if (_concurrencyController) _concurrencyController->SetActiveItem(std::move(item));
}

Ref<QueueItem> QueueContext::Enqueue(QueueItemType itemType, Ref<QueueTask> task, QueueItemId identifier) {
  return Insert(_priorityResolver->GetPriority(itemType), std::move(task), std::move(identifier));
}

Ref<QueueItem> QueueContext::AddToFirst(Ref<QueueTask> task, QueueItemId identifier) {
  // Lower numbers run first. Successive calls get 0, -1, -2 and so on, so the latest goes to the
  // front.
  return Insert(_minAvailablePriority--, std::move(task), std::move(identifier));
}

Ref<QueueItem> QueueContext::AddToLast(Ref<QueueTask> task, QueueItemId identifier) {
  return Insert(LastQueuePriority, std::move(task), std::move(identifier));
}

Ref<QueueItem> QueueContext::Insert(int priority, Ref<QueueTask> task, QueueItemId identifier) {
  // The callback holds the context weakly: the context owns its items, and a strong reference back
  // would keep both alive.
  const auto item =
      Make<QueueItem>(identifier ? *identifier : NewGuid(), _contextType.empty() ? "Context Not Set" : _contextType,
                      std::move(task), [context = Weak(this)] {
                        if (context) context->OnItemComplete();
                      });
  // Entries of equal priority stay in the order of insertion, as `emplace` puts a new one after
  // its equals.
  _queue.emplace(priority, item);
  return item;
}

Ref<QueueItem> QueueContext::TryDequeue() {
  return _queue.empty() ? nullptr : std::move(_queue.extract(_queue.begin()).mapped());
}

bool QueueContext::TryRemove(const Ref<QueueItem>& item) {
  return Drop(std::ranges::find_if(_queue, [&](const auto& entry) { return entry.second == item; }));
}

bool QueueContext::TryRemove(std::string_view id) {
  return Drop(std::ranges::find_if(_queue, [&](const auto& entry) { return entry.second->Id() == id; }));
}

// Looks up the first entry afresh each round, because dropping one can change the queue. Items
// added meanwhile are dropped too.
void QueueContext::ClearQueue() {
  while (!_queue.empty()) Drop(_queue.begin());
}

bool QueueContext::Drop(Queue::iterator entry) {
  if (entry == _queue.end()) return false;
  // Taken out first, since the task's waiters resume at once and may use the queue.
  _queue.extract(entry).mapped()->Remove();
  return true;
}

void QueueContext::TryRunNextItem() {
  KelvoLogger::Info("[QueueController] TryRunNextItem");
  if (const auto active = ActiveItem()) {
    KelvoLogger::Info("[QueueController] Another item already in progress. context:{} Id: {} item: {}",
                      active->ContextType(), active->Id(), active->TaskName());
    return;
  }
  const Ref<QueueItem> item = TryDequeue();
  if (!item) return;
  KelvoLogger::Info("[QueueController] Run next item. Id: {}, item: {}", item->Id(), item->TaskName());
  // The slot is filled before the item runs, so that anything the task queues while starting finds
  // it taken.
  SetActiveItem(item);
  RunItem(item).RunSilent();
}

// A flow of the context, so that one removed from its controller meanwhile still hands the queue on.
Task<> QueueContext::RunItem(Ref<QueueItem> item) { co_await item->Run(); }

void QueueContext::CancelActiveItem() {
  if (const auto active = ActiveItem()) active->Cancel();
}

void QueueContext::Activate() {
  _isActive = true;
  TryRunNextItem();
}

void QueueContext::OnItemComplete() {
  const Ref<QueueItem> completed = ActiveItem();
  KelvoLogger::Info("[QueueController] OnItemComplete: {}", completed ? completed->TaskName() : "");
  // Has to come before the next start, which would otherwise see the finished item as still
  // running.
  SetActiveItem(nullptr);
  if (_isActive) {
    TryRunNextItem();
  } else if (_concurrencyController) {
    // An inactive context must not start its own items, so it leaves the choice of what runs next
    // to the controller.
    _concurrencyController->OnItemComplete();
  }
}

}  // namespace Kelvo::KelvoLib::inline ActionQueue
