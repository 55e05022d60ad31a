#pragma once

#include "app/player/player_booster_data.h"
#include "engine/core.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora {
namespace App {
class GameConfig;
}
namespace Player {
class PlayerModel;
}
namespace Services {
class AdMonModel;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Game {

// What a won level pays. The caller reports it.
class LevelWinRewards final : public Object {
 public:
  // Before the level advances: the first few of each booster that unlocks at the level after this one, once only.
  // Returns how many kinds were given. The next player update saves them.
  int ApplyBoosterUnlockRewards();
  // The coins, the hammer, and the life that opening the level took.
  void PayWin();
  // Pays for a watched multiplier ad, once. Returns the extra coins, or nothing if none was watched.
  std::optional<int64_t> ApplyAdRewards();

 private:
  bool CheckBoosterUnlock(Player::BoosterModel& booster, const Player::BoosterUnlockData& unlockData);

  Inject<Player::PlayerModel> _player{this};
  Inject<App::GameConfig> _config{this};
  Inject<Services::AdMonModel> _adMonModel{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Game
