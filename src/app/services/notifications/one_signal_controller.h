#pragma once

#include "app/services/notifications/i_one_signal_service.h"
#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/persistence/i_basic_data_persistence.h"

namespace Kelvo::Lumora::Network {
class UpdatePushCredentialsCommand;
}
namespace Kelvo::Lumora::Player {
class AuthModel;
class PlayerModel;
class IPlayerSyncController;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Services {

class PushNotificationModel;

// Hands the push subscription to the game server after every login, and labels the player at the push service.
class OneSignalController final : public Object, public IInitializable {
 public:
  void Initialize() override;

 private:
  void SetSubscription(std::string userId, std::string pushToken);
  bool CanSend() const;
  // 0 stands for the id in the player's record.
  void TrySendPushCredentials(int64_t playerId);
  void OnPlayerSyncSuccess();

  Inject<IOneSignalService> _service{this};
  Inject<PushNotificationModel> _model{this};
  Inject<Network::UpdatePushCredentialsCommand> _command{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::IPlayerSyncController> _sync{this};
  Inject<IBasicDataPersistence> _persistence{this};
  Inject<SignalBus> _signals{this};
  int _lastUpdatedLevelId = 0;
};

}  // namespace Kelvo::Lumora::Services
