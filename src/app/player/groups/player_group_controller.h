#pragma once

#include "app/player/groups/group_tables.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::App {
class GameConfig;
}
namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}

namespace Kelvo::Lumora::Player {

class PlayerModel;

// Decides the player's level group, and keeps it for as long as its test runs.
class PlayerGroupController final : public Object {
 public:
  // Login stores 1 here for a player whose country takes part in the dice test.
  static constexpr std::string_view DiceAbMarkKey = "DiceABMark";

  // Fills PlayerGroupModel: from the tests when they can be had, else with the stored or the default group.
  Task<> Init();

  // At the end of every Init, with whether a new group was drawn.
  Event<bool> OnInitComplete;

 private:
  enum class Outcome { Unavailable, Kept, Drawn };

  Task<Outcome> LoadGroups();
  Task<bool> DrawNewGroup(TestModel tests);
  Task<> LoadLevelGroupAsOffline();
  Task<> LoadFromPersistence(PlayerGroup stored);
  Task<> LoadDefaults();
  Task<> LoadBoosterUnlockData();
  void ApplyBoosterUnlockTable(const BoosterUnlockTable& table);

  Inject<PlayerGroupModel> _model{this};
  Inject<GroupTables> _tables{this};
  Inject<PlayerModel> _player{this};
  Inject<App::GameConfig> _config{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  Inject<INetworkChecker> _network{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Player
