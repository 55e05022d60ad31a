/*
 * Routes queue calls to named contexts and lets only the current one start items. Adding an item
 * puts it into its context and then nudges the current context, which starts something only if the
 * queue is started and the shared active slot is empty. Switching, starting and stopping work by
 * activating and deactivating contexts: an active context goes on to its next item by itself, an
 * inactive one reports back to the controller. Lookups are by name, so names have to be unique.
 */
#include "foundation/queue/queue_controller.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

void QueueController::AddContext(Ref<QueueContext> queueContext) {
  // A second context of the same name is refused, since a lookup by name would only ever reach the
  // first.
  if (FindContext(queueContext->ContextType())) {
    KelvoLogger::Error("[QueueController] Context mapping already contains: {}", queueContext->ContextType());
    return;
  }
  _contexts.push_back(std::move(queueContext));
}

void QueueController::RemoveContext(std::string_view contextType) {
  const auto context = FindContext(contextType);
  if (!context) {
    KelvoLogger::Error("[QueueController] Failed to remove {} from context mapping", contextType);
    return;
  }
  // If an item of this context is still running, its completion now goes to the controller instead
  // of starting the removed context's next item.
  context->Deactivate();
  std::erase(_contexts, context);
  // The current name becomes empty without `OnContextChanged` being raised.
  if (_currentContext == context) _currentContext = nullptr;
}

void QueueController::SwitchContext(std::string_view contextType) {
  const std::string previous = CurrentContextType();
  // An unknown name leaves no current context, so nothing new starts until a later switch finds
  // one.
  _currentContext = FindContext(contextType);
  if (_currentContext) {
    KelvoLogger::Info("[QueueController] Context switched. Active Context: {}, previous context = {}", contextType,
                      previous);
  }
  DeactivateContexts();
  // If an item of context A is running during a switch to B, both stay inactive for now. A's item
  // then ends in an inactive context, which tells the controller rather than starting A's next
  // item.
  if (!_activeItem) ActivateCurrentContext();
  // Raised last, so listeners already see the new context, and its first item may have started.
  OnContextChanged.Raise(previous, CurrentContextType());
}

Ref<QueueItem> QueueController::Enqueue(std::string_view contextType, QueueItemType itemType, Ref<QueueTask> task,
                                        QueueItemId identifier) {
  const auto context = FindContext(contextType);
  if (!context) {
    KelvoLogger::Warn("[QueueController] Enqueue failed. Cant find {}", contextType);
    return nullptr;
  }
  // The task is copied rather than moved, because the log line below still reads its name.
  const auto item = context->Enqueue(itemType, task, std::move(identifier));
  KelvoLogger::Info("[QueueController] Enqueue contextType: {}, id: {}, item: {}", contextType, item->Id(),
                    task->itemName);
  // This nudges the current context, which need not be the one that got the item; an item for
  // another context just waits.
  TryRunNextItem();
  return item;
}

Ref<QueueItem> QueueController::AddToFirst(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier) {
  const auto context = FindContext(contextType);
  if (!context) {
    KelvoLogger::Error("[QueueController] Add to first failed. Cant find {}", contextType);
    return nullptr;
  }
  // Goes ahead of the waiting items of this context only, and does not interrupt a running one.
  const auto item = context->AddToFirst(task, std::move(identifier));
  KelvoLogger::Info("[QueueController] Add to first contextType: {} id: {} item:{}", contextType, item->Id(),
                    task->itemName);
  TryRunNextItem();
  return item;
}

Ref<QueueItem> QueueController::AddToLast(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier) {
  const auto context = FindContext(contextType);
  if (!context) {
    KelvoLogger::Error("[QueueController] Add to last failed. Cant find {}", contextType);
    return nullptr;
  }
  const auto item = context->AddToLast(task, std::move(identifier));
  KelvoLogger::Info("[QueueController] Add to last contextType: {}, id: {}, item:{}", contextType, item->Id(),
                    task->itemName);
  TryRunNextItem();
  return item;
}

// Here and below the contexts are walked as a copy: the waiters of a dropped task resume at once and may change them.
void QueueController::TryRemove(Ref<QueueItem> item) {
  // A running item has already left its queue, so it is not found here.
  for (const auto& context : std::vector(_contexts)) {
    if (context->TryRemove(item)) {
      KelvoLogger::Info("[QueueController] TryRemove success. Id: {}", item->Id());
      return;
    }
    KelvoLogger::Error("[QueueController] TryRemove failed.");
  }
}

void QueueController::TryRemove(std::string_view id) {
  // `id` may point into the item that is about to go.
  const std::string wanted(id);
  // Stops at the first context that had a match. If two items share an identifier, one call
  // removes one of them.
  const bool removed =
      std::ranges::any_of(std::vector(_contexts), [&](const auto& context) { return context->TryRemove(wanted); });
  KelvoLogger::Info("[QueueController] TryRemove {}. Id: {}", removed ? "success" : "failed", wanted);
}

void QueueController::ClearQueueContext(std::string_view contextType) {
  const auto context = FindContext(contextType);
  if (!context) {
    KelvoLogger::Error("[QueueController] Queue clear failed. Can't find context: {}", contextType);
    return;
  }
  context->ClearQueue();
  KelvoLogger::Info("[QueueController] Queue cleared. Context Type: {}", context->ContextType());
}

void QueueController::ClearAllQueueContexts() {
  for (const auto& context : std::vector(_contexts)) ClearQueueContext(context->ContextType());
}

void QueueController::CancelActiveItem() {
  if (!_activeItem) {
    KelvoLogger::Error("[QueueController] Active item is null.");
    return;
  }
  KelvoLogger::Info("[QueueController] Active item cancelled. Item Id: {}", _activeItem->Id());
  // The slot is not emptied here; the item's context does that on completion.
  _activeItem->Cancel();
}

void QueueController::CancelActiveItemAndClearAllContext() {
  // The queues are emptied first, or the end of the cancelled item could start the next waiting
  // one.
  ClearAllQueueContexts();
  CancelActiveItem();
}

void QueueController::Start() {
  KelvoLogger::Info("[QueueController] Start");
  _isStarted = true;
  // Deactivating all of them first leaves at most one context active, also when `Start` is called
  // twice.
  DeactivateContexts();
  ActivateCurrentContext();
}

void QueueController::Stop() {
  KelvoLogger::Info("[QueueController] Stop");
  _isStarted = false;
  // With its context inactive, a running item that ends no longer pulls the next one after it.
  DeactivateContexts();
}

// Hands the next item to the caller without running it or marking it active, and does so on a
// stopped queue too.
Ref<QueueItem> QueueController::TryDequeue() {
  if (!_currentContext) {
    KelvoLogger::Info("[QueueController] TryDequeue failed. Can't find active context.");
    return nullptr;
  }
  const auto item = _currentContext->TryDequeue();
  if (item) {
    KelvoLogger::Info("[QueueController] TryDequeue success. Id: {}", item->Id());
  } else {
    KelvoLogger::Info("[QueueController] TryDequeue failed. No item returned.");
  }
  return item;
}

// Names are compared exactly, and no match gives null. With no current context the short overloads
// look for an empty name.
Ref<QueueContext> QueueController::FindContext(std::string_view contextType) const {
  const auto found =
      std::ranges::find_if(_contexts, [&](const auto& context) { return context->ContextType() == contextType; });
  return found == _contexts.end() ? nullptr : *found;
}

void QueueController::TryRunNextItem() {
  if (_isStarted && _currentContext) _currentContext->TryRunNextItem();
}

void QueueController::ActivateCurrentContext() {
  // Activating also tries to start an item at once, so this can run a task before it returns.
  if (_isStarted && _currentContext) _currentContext->Activate();
}

void QueueController::DeactivateContexts() {
  for (const auto& context : _contexts) context->Deactivate();
}

}  // namespace Kelvo::KelvoLib::inline ActionQueue
