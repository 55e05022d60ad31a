#pragma once

#include "engine/core.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::Engine {
class SignalBus;
}
namespace Kelvo::Lumora::Network {
class ProgressLossFeedbackWebCommand;
}

namespace Kelvo::Lumora::Player {

class PlayerModel;

// Keeps its own note of the next level, to notice a saved player that comes back at another one. It reports that
// to the server after a login, once for each install.
class OutOfSyncProgressLostTracker final : public Object {
 public:
  // Right after the player has been loaded. A player newly made for an account switch is not compared.
  void Execute(bool shouldIgnoreCheck);

 private:
  void CheckProgressLost();
  void OnPlayerLevelUpdated();
  void SaveLevelToDisk();
  Task<> OnAuthCompleted();

  Inject<PlayerModel> _player{this};
  Inject<Network::ProgressLossFeedbackWebCommand> _reportCommand{this};
  Inject<IBasicDataPersistence> _persistence{this};
  Inject<SignalBus> _signals{this};
};

}  // namespace Kelvo::Lumora::Player
