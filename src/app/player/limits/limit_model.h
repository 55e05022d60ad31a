#pragma once

#include "app/player/player_record.h"
#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {

// The last level and the last town that exist. They never go down, not even between runs.
class PlayerModel;

class LimitModel final : public Object {
 public:
  // Raises the limits to the built-in ones at start-up, and to the server's later. The level is cut to 16 bits.
  void Update(int maxLevel, int maxTown);
  int MaxLevelId() const { return _maxLevelId; }
  int MaxTownId() const { return _maxTownId; }
  RecordLimits Bounds() const { return {.maxLevel = _maxLevelId, .maxTown = _maxTownId}; }

 private:
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  Inject<PlayerModel> _player{this};
  int _maxLevelId = 0;
  int _maxTownId = 0;
};

}  // namespace Kelvo::Lumora::Player
