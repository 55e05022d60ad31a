#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"

namespace Kelvo::Lumora::Player {

struct ABTestModel;
class AuthModel;
class PlayerModel;
class SyncAbFeatureGroupWebCommand;

// Fills ABTestModel once for each start-up: from the server when logged in, else with what was stored.
class ABGroupController final : public Object {
 public:
  Task<> Init();

 private:
  Task<> LoadForFreshUser();
  Task<> LoadForExistingUser();
  Task<bool> Sync();
  bool LoadFromPersistence();
  void SaveToPersistence();

  Inject<ABTestModel> _model{this};
  Inject<SyncAbFeatureGroupWebCommand> _syncCommand{this};
  Inject<AuthModel> _auth{this};
  Inject<PlayerModel> _player{this};
  Inject<INetworkChecker> _network{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Player
