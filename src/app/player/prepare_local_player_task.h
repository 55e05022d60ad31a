#pragma once

#include <optional>

#include "app/player/player_record.h"
#include "engine/core.h"

namespace Kelvo::Engine {
class AssetStore;
}

namespace Kelvo::Lumora::Services {
class INetworkLogger;
}

namespace Kelvo::Lumora::Player {

class DeviceIdRetrievalTask;
class ILifeCountdownService;
class LimitModel;
class OutOfSyncProgressLostTracker;
class PlayerController;
class PlayerModel;
class PlayerSwitchModel;
class UserCredentialsModel;

// The first step of start-up: after it the player model is filled, from the save or as a new player, and is saved.
class PrepareLocalPlayerTask final : public Object {
 public:
  // An unreadable save is set aside; see PlayerController::NeedsServerRecord.
  void Execute();

 private:
  std::optional<PlayerRecord> ReadSavedPlayer();
  void LoadPlayer(PlayerRecord record);
  // This town or the furthest before it whose view and data are on the device; the first is shipped.
  int FurthestHeldTown(int town) const;

  Inject<PlayerController> _playerController{this};
  Inject<PlayerModel> _player{this};
  Inject<DeviceIdRetrievalTask> _deviceId{this};
  Inject<UserCredentialsModel> _credentials{this};
  Inject<PlayerSwitchModel> _switch{this};
  Inject<LimitModel> _limits{this};
  Inject<ILifeCountdownService> _lifeCountdown{this};
  Inject<OutOfSyncProgressLostTracker> _progressLossTracker{this};
  Inject<Services::INetworkLogger> _networkLogger{this};
  Inject<Engine::AssetStore> _assets{this};
};

}  // namespace Kelvo::Lumora::Player
