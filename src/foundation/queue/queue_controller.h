/*
 * Declares a queue controller that holds a list of contexts, one current context and one active
 * item. Callers queue, remove or cancel work by context type, while the end of an item comes back
 * through OnItemComplete, which hands control to ActivateCurrentContext.
 */
#pragma once

#include <vector>

#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// The using-declarations keep the interface's other overloads of these three names visible, since
// the overrides below would otherwise hide them from callers that hold this class.
class QueueController final : public Object, public IQueueController, public IQueueConcurrencyController {
 public:
  using IQueueController::AddToFirst;
  using IQueueController::AddToLast;
  using IQueueController::Enqueue;

  void AddContext(Ref<QueueContext> queueContext) override;
  void RemoveContext(std::string_view contextType) override;
  void SwitchContext(std::string_view contextType) override;
  Ref<QueueContext> CurrentContext() const override { return _currentContext; }
  // Default arguments follow the static type at the call, so this default identifier applies only
  // to calls made through QueueController.
  Ref<QueueItem> Enqueue(std::string_view contextType, QueueItemType itemType, Ref<QueueTask> task,
                         QueueItemId identifier = {}) override;
  Ref<QueueItem> AddToFirst(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier = {}) override;
  Ref<QueueItem> AddToLast(std::string_view contextType, Ref<QueueTask> task, QueueItemId identifier = {}) override;
  void TryRemove(Ref<QueueItem> item) override;
  void TryRemove(std::string_view id) override;
  void ClearQueueContext(std::string_view contextType) override;
  void ClearAllQueueContexts() override;
  void CancelActiveItem() override;
  void CancelActiveItemAndClearAllContext() override;
  void Start() override;
  void Stop() override;

  // Takes the current context's next item without running it.
  Ref<QueueItem> TryDequeue();

  Ref<QueueItem> ActiveItem() const override { return _activeItem; }
  // Only stores the item: it does not run it or cancel the one it replaces.
  void SetActiveItem(Ref<QueueItem> item) override { _activeItem = std::move(item); }
  void OnItemComplete() override { ActivateCurrentContext(); }

 private:
  Ref<QueueContext> FindContext(std::string_view contextType) const;
  void TryRunNextItem();
  void ActivateCurrentContext();
  void DeactivateContexts();

  std::vector<Ref<QueueContext>> _contexts;
  Ref<QueueContext> _currentContext;
  Ref<QueueItem> _activeItem;
  bool _isStarted = false;
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
