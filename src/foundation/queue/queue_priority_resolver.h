#pragma once

#include <limits>
#include <map>
#include <type_traits>
#include <vector>

#include "engine/runtime/inject.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline ActionQueue {

// A value of the game's enumeration of queue item types.
struct QueueItemType {
  template <class Enum>
    requires std::is_enum_v<Enum>
  constexpr QueueItemType(Enum type) : value(static_cast<int>(type)) {}
  auto operator<=>(const QueueItemType&) const = default;

  int value;
};

// Smaller priorities run first.
constexpr int LastQueuePriority = std::numeric_limits<int>::max();

class IQueuePriorityMapping {
 public:
  virtual ~IQueuePriorityMapping() = default;
  // The most urgent type first.
  virtual std::vector<QueueItemType> Items() const = 0;
};

class IQueuePriorityResolver {
 public:
  virtual ~IQueuePriorityResolver() = default;
  virtual int GetPriority(QueueItemType itemType) const = 0;
};

// A type's priority is its place in the bound mapping; unlisted types come last.
class QueuePriorityResolver final : public Object, public IQueuePriorityResolver {
 public:
  // Throws when the mapping lists a type twice.
  QueuePriorityResolver();

  int GetPriority(QueueItemType itemType) const override;

 private:
  Inject<IQueuePriorityMapping> _mapping{this};
  std::map<QueueItemType, int> _priorityMapping;
};

}  // namespace Kelvo::KelvoLib::inline ActionQueue
