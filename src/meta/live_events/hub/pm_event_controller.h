#pragma once

#include <vector>

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/live_events/i_pm_event_controller.h"

namespace Kelvo::Engine {
class SignalBus;
}

namespace Kelvo::Lumora::App {
class ISceneSwitchState;
}

namespace Kelvo::Lumora::Player {
class AuthModel;
class IPlayerSyncController;
class ITimeService;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Leaderboard {
class ILeaderboardNetwork;
}

namespace Kelvo::Lumora::LiveEvents {

class FetchAllEventsTask;
class FetchUserEventsTask;
class IEventNetworkController;
class IPMEventPresenter;

// Keeps the game's view of the server's live events current. Every 10 s while active it fetches the event list and
// the weekly leaderboard state, then the player's state in every joinable event, tells every event feature, and lets
// the presenter show the intros that are due. Polling starts after a login in the town; the flows that leave the town
// pause it and resume it on their way back. Offline, the cached list and states are served once.
class PMEventController final : public Object,
                                public IPMEventController,
                                public IInitializable,
                                public ITickable,
                                public IDisposable {
 public:
  static constexpr float PeriodicRequestInterval = 10;

  void Initialize() override;
  void Dispose() override;
  void Tick() override;
  double SecondsUntilTick() const override;

  void FetchEventsImmediately() override;
  void Pause() override;
  void Resume(bool fetchImmediately) override;
  void EnableEventSync(bool isEnabled) override;

  bool IsActive() const { return _isActive; }

 private:
  Task<> OnAuthCompleted();
  void OnConnectionStatusChanged(NetworkStatus status);
  void OnPlayerSyncSuccess(bool isFirstSync);
  bool IsContextValid() const;
  // False when the cycle failed.
  Task<bool> FetchEventsAndStates(bool fromCache);
  Task<> FetchCycle(bool fromCache);
  Task<> FetchWeeklyUserState();

  Inject<SignalBus> _signalBus{this};
  Inject<FetchAllEventsTask> _fetchAllEventsTask{this};
  Inject<FetchUserEventsTask> _fetchUserEventsTask{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<Player::AuthModel> _authModel{this};
  Inject<IQueueController> _queueController{this};
  Inject<IPMEventPresenter> _presenter{this};
  Inject<Player::ITimeService> _timeService{this};
  Lazy<Leaderboard::ILeaderboardNetwork> _leaderboardNetwork{this};
  Inject<Player::IPlayerSyncController> _playerSyncController{this};
  Inject<App::ISceneSwitchState> _sceneSwitch{this};
  std::vector<Ref<IEventNetworkController>> _eventNetworkControllers;
  float _elapsedTime = 0;
  bool _isActive = false;
};

}  // namespace Kelvo::Lumora::LiveEvents
