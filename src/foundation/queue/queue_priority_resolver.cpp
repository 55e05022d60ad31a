/*
 * Turns the order of the bound mapping into numeric priorities once, at construction, and answers
 * lookups from that table.
 */
#include "foundation/queue/queue_priority_resolver.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

QueuePriorityResolver::QueuePriorityResolver() {
  for (const QueueItemType type : _mapping->Items()) {
    // The size is read before the insertion, so the first three types get 0, 1 and 2.
    if (!_priorityMapping.emplace(type, static_cast<int>(_priorityMapping.size())).second) {
      throw std::invalid_argument(fmt::format("The queue priorities list item type {} twice.", type.value));
    }
  }
}

int QueuePriorityResolver::GetPriority(QueueItemType itemType) const {
  const auto found = _priorityMapping.find(itemType);
  return found == _priorityMapping.end() ? LastQueuePriority : found->second;
}

}  // namespace Kelvo::KelvoLib::inline ActionQueue
