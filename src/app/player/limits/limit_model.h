#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {

// The last level and the last town that exist. They never go down, not even between runs.
class LimitModel final : public Object {
 public:
  // Raises the limits to the built-in ones at start-up, and to the server's later. The level is cut to 16 bits.
  void Update(int maxLevel, int maxTown);
  int MaxLevelId() const { return _maxLevelId; }
  int MaxTownId() const { return _maxTownId; }

 private:
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  int _maxLevelId = 0;
  int _maxTownId = 0;
};

}  // namespace Kelvo::Lumora::Player
