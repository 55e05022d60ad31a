#pragma once

#include "engine/core.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "meta/live_events/i_event_network_controller.h"
#include "meta/live_events/i_live_event_receiver.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
class IPlayerSyncController;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::CarRace {

class CarRaceEventModel;
class RaceModel;
class CarRaceStartMyRaceTask;
class CarRaceStateSyncTask;
class ICarRaceCacheHelper;
class CarRaceAnalytics;

// Told after every fetch of the live events, once its model has the new data.
class ICarRaceNetworkLister {
 public:
  virtual ~ICarRaceNetworkLister() = default;

  virtual void CarRaceNetworkOnEventUpdateResponse() = 0;
};

// The race's member of the live-events hub: it guards the join and the score's sync, and syncs once more after a
// login's first player sync.
class CarRaceNetworkController final
    : public Object,
      public LiveEvents::SyncingEventNetworkController<ICarRaceNetworkLister,
                                                       &ICarRaceNetworkLister::CarRaceNetworkOnEventUpdateResponse> {
 public:
  // False, without a call, when syncing is not allowed yet, offline, outside a stage or after the event.
  Task<bool> TrySyncData() override;
  Task<bool> StartMyRace();
  // From now on hears when the connection comes back.
  void WatchConnection();

 private:
  // A score won offline is worth as much as the levels that won it, which the server learns from the snapshot that the
  // game sends when the connection is back: a sync waits for that snapshot, a while at most.
  void OnConnectionStatusChanged(KelvoLib::NetworkStatus status);

  std::optional<Task<>> _nextSnapshot;
  Inject<Player::IPlayerSyncController> _playerSync{this};
  Inject<CarRaceStartMyRaceTask> _startTask{this};
  Inject<CarRaceStateSyncTask> _syncTask{this};
  Inject<CarRaceEventModel> _eventModel{this};
  Inject<KelvoLib::INetworkChecker> _networkChecker{this};
};

// Hands the hub's car race to the model: the listed event, and the player's state in it. A race whose claim the game
// has already paid is over, whatever the state still says; so is one that the server says is claimed though this game
// sent no claim for it (another device of the account did, and paid it there), and a lost one whose claim the server
// has taken though the game never heard the answer, and a coin retry that the claim took is paid then, and reported
// as spent. A won one whose answer was lost is collected again, and answered as before.
class CarRaceEventReceiver final : public Object, public LiveEvents::LiveEventReceiver {
 public:
  // The race whose rewards were last paid, saved with them.
  static constexpr std::string_view ClaimedRaceKey = "CarRaceClaimedRace";
  // The race that this game last sent a claim for, saved before the claim goes.
  static constexpr std::string_view SentClaimRaceKey = "CarRaceSentClaimRace";
  // The race whose coin retry was last paid, saved with the coins.
  static constexpr std::string_view PaidRetryRaceKey = "CarRacePaidRetryRace";

  // Takes the coins of the race's coin retry when the server says that its claim took one, once for each race. True
  // when it took them now.
  static bool TakeCoinRetry(const RaceModel& race, Player::PlayerModel& player,
                            KelvoLib::IDataPersistenceWithDeletionList& persistence);

  CarRaceEventReceiver();
  void ApplyEvent(const Wire::EventT& event) override;
  void ApplyUserState(const Wire::UserEventStateDataUnion& state) override;
  std::int64_t EventId() const override;
  void FinishEvent() override;

 private:
  Inject<CarRaceEventModel> _eventModel{this};
  Inject<ICarRaceCacheHelper> _cache{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<KelvoLib::IDataPersistenceWithDeletionList> _persistence{this};
  Inject<CarRaceAnalytics> _analytics{this};
};

}  // namespace Kelvo::Lumora::CarRace
