#pragma once

#include "app/player/i_player_sync_controller.h"
#include "app/player/player_auth_task.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/i_network_checker.h"

namespace Kelvo::Lumora::App {
class ProjectController;
}
namespace Kelvo::Lumora::Network {
class SyncWebCommand;
}

namespace Kelvo::Lumora::Player {

class PlayerController;
class PlayerDuplicateSessionModel;
class PlayerSwitchModel;
class UserCredentialsModel;

class IPlayerSyncDuplicateSessionListener {
 public:
  virtual ~IPlayerSyncDuplicateSessionListener() = default;

  virtual void OnPlayerSyncReturnedDuplicateSession() = 0;
  virtual bool IsPopupInQueueOrActive() const = 0;
};

// Brings the running game in line with a player that has been replaced under it.
class IReloadPlayerTask {
 public:
  virtual ~IReloadPlayerTask() = default;

  virtual Task<> Execute() = 0;
};

// Sends the whole player after every save and whenever the connection comes back, logging in first if need be. Where
// a login shows that the server's player must win, takes that one instead.
class PlayerSyncController final : public Object, public IPlayerSyncController, public IInitializable {
 public:
  void Initialize() override;

  // Whether the login succeeded; the sync follows by itself.
  Task<bool> AuthenticateAndSyncOnDuplicateSession();

  // These change the player model alone: with the record of the last login, and with what another device left.
  void ReplaceLocalPlayerWithRemoteOne();
  void ReplaceLocalPlayerWithOtherDeviceData();

 private:
  void OnPlayerDataPersisted();
  void OnConnectionStatusChanged(NetworkStatus status);
  Task<> TryToSyncPlayer();
  Task<> SyncKnownPlayer();
  Task<> SyncAfterFirstLogin();
  enum class SwitchCheck { Sync, Stop };
  // Whether a sync may follow: not while a duplicate session's popup or a soft restart is pending, nor after a switch
  // of player that has replaced the local one or whose login failed.
  Task<SwitchCheck> CheckSwitchPlayerState();
  // Deals with a failure itself.
  Task<bool> AuthenticatePlayer();
  Task<> SyncPlayer();
  Task<> SyncPlayerInternal(int authRetryCount);
  Task<> ReplaceWithNetworkPlayer();

  Inject<INetworkChecker> _network{this};
  Inject<SignalBus> _signals{this};
  Inject<PlayerModel> _player{this};
  Inject<PlayerController> _playerController{this};
  Inject<UserCredentialsModel> _credentials{this};
  Inject<AuthModel> _auth{this};
  Inject<WebAuthPlayerModel> _webAuthPlayer{this};
  Inject<PlayerSwitchModel> _switch{this};
  Inject<PlayerDuplicateSessionModel> _otherDevice{this};
  Inject<App::ProjectController> _project{this};
  Inject<PlayerAuthTask> _authTask{this};
  Inject<Network::SyncWebCommand> _syncCommand{this};
  Inject<IReloadPlayerTask> _reloadPlayer{this};
  Inject<IPlayerSyncDuplicateSessionListener> _duplicateSessionListener{this};
  bool _isSyncDelayRunning = false;
  bool _isFirstSync = true;
};

}  // namespace Kelvo::Lumora::Player
