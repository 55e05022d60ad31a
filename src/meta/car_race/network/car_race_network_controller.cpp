/*
 * Decides when the race score may go to the server, and merges the server's event and player state
 * into the shared event model. A sync passes its guards and then, if a connection has just come
 * back, waits for the next player sync before its request goes. An incoming state is merged first
 * and judged after: race ids kept in the persistence tell whether a race was claimed from here,
 * paid, or charged for its retry. WatchConnection must have been called before a reconnect can
 * make a sync wait.
 */
#include "meta/car_race/network/car_race_network_controller.h"

#include "app/player/i_player_sync_controller.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/car_race/controller/car_race_analytics.h"
#include "meta/car_race/model/car_race_event_model.h"
#include "meta/car_race/network/car_race_cache_helper.h"
#include "meta/car_race/network/car_race_commands.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::CarRace {
namespace {

// How long a sync waits for the snapshot that follows a new connection.
constexpr float SnapshotWait = 5;

}  // namespace

Task<bool> CarRaceNetworkController::TrySyncData() {
  if (!CanSyncEvent()) co_return false;
  if (!_networkChecker->IsConnected()) {
    KelvoLogger::Warn("[CarRace] [Sync] Skip request... THERE IS NO CONNECTION");
    co_return false;
  }
  if (_eventModel->raceModel.myState == MyRaceState::NotInStage) {
    KelvoLogger::Warn("[CarRace] [Sync] Can not sync car race state, not in stage. {0}", _eventModel->ToString());
    co_return false;
  }
  if (!_eventModel->IsEventActive()) {
    KelvoLogger::Warn("[CarRace] [Sync] Can not sync car race state. {0}", _eventModel->ToString());
    co_return false;
  }
  if (_nextSnapshot && !_nextSnapshot->IsDone()) {
    KelvoLogger::Info("[CarRace] [Sync] Waiting for the player's snapshot");
    // Copied, since a reconnect may reassign _nextSnapshot while this coroutine is suspended.
    const Task<> snapshot = *_nextSnapshot;
    // The outcome is not looked at: the request goes once the snapshot is in or the wait has run
    // out.
    co_await EndsWithin(snapshot, SnapshotWait);
  }
  co_return co_await _syncTask->Execute();
}

void CarRaceNetworkController::WatchConnection() {
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &CarRaceNetworkController::OnConnectionStatusChanged);
}

void CarRaceNetworkController::OnConnectionStatusChanged(KelvoLib::NetworkStatus status) {
  // A wait that is still pending is kept through further reconnects; only a finished one is
  // replaced.
  if (status == KelvoLib::NetworkStatus::Connected && !(_nextSnapshot && !_nextSnapshot->IsDone())) {
    _nextSnapshot = _playerSync->OnPlayerSyncSuccess.Next(this);
  }
}

Task<bool> CarRaceNetworkController::StartMyRace() { return _startTask->Execute(); }

CarRaceEventReceiver::CarRaceEventReceiver()
    : LiveEventReceiver(Wire::EventType::CAR_RACE, Wire::UserEventStateData::UserCarRaceEventState) {}

void CarRaceEventReceiver::ApplyEvent(const Wire::EventT& event) {
  const Wire::CarRaceEventConfigT* config = event.config.AsCarRaceEventConfig();
  _eventModel->ApplyData(event, config ? *config : Wire::CarRaceEventConfigT());
}

void CarRaceEventReceiver::ApplyUserState(const Wire::UserEventStateDataUnion& state) {
  const Wire::UserCarRaceEventStateT* race = state.AsUserCarRaceEventState();
  if (!race) return;
  // Levels won offline count for as long as the event runs.
  const bool keepStored = !_eventModel->IsExpired();
  // Comes before the checks below, which read the race id, the claimed flag and the result from
  // the updated model.
  _eventModel->UpdateUserState(*race, _player->Id(), _cache->GetMyRacerScore(), keepStored);
  RaceModel& model = _eventModel->raceModel;
  const std::string id = std::to_string(model.raceId);
  // A race of an earlier round that a later round's state no longer carries is closed on the server; one whose claim
  // awaits its answer stays, to be claimed again.
  if (!race->race && model.raceId != 0 && _eventModel->raceEventId != _eventModel->eventId &&
      _persistence->GetString(SentClaimRaceKey) != id) {
    model.Reset();
    return;
  }
  if (!model.DidRaceOrEventFinish()) return;
  // Claimed on the server but not yet recorded as paid here.
  if (model.claimed && _persistence->GetString(ClaimedRaceKey) != id) {
    const bool sentHere = _persistence->GetString(SentClaimRaceKey) == id;
    // A lost race pays nothing but its retry's coins, and only to the game that claimed it.
    if (sentHere && !model.DidWin()) {
      if (TakeCoinRetry(model, *_player, *_persistence)) _analytics->LogCoinSpendEvent(model.GetRetryCoinCost());
    }
    // With race 42 won and 42 stored as sent, nothing is recorded and the race stays in the model
    // to be claimed again. With another id stored as sent, 42 is recorded as paid and the last
    // line resets it.
    if (!sentHere || !model.DidWin()) {
      _persistence->SetString(ClaimedRaceKey, id, true);
      _persistence->Persist();
    }
  }
  if (_persistence->GetString(ClaimedRaceKey) == id) model.Reset();
}

bool CarRaceEventReceiver::TakeCoinRetry(const RaceModel& race, Player::PlayerModel& player,
                                         KelvoLib::IDataPersistenceWithDeletionList& persistence) {
  const std::string id = std::to_string(race.raceId);
  // The stored id makes a second call for the same race return false, so the coins go once.
  if (!race.claimedCoinRetry || persistence.GetString(PaidRetryRaceKey) == id) return false;
  persistence.SetString(PaidRetryRaceKey, id, true);
  player.Update({.coinToAdd = -race.GetRetryCoinCost()});
  persistence.Persist();
  return true;
}

std::int64_t CarRaceEventReceiver::EventId() const { return _eventModel->eventId; }

// The stored score goes with the models, because ApplyUserState hands it to the next state that it
// applies.
void CarRaceEventReceiver::FinishEvent() {
  _eventModel->raceModel.Reset();
  _eventModel->Clear();
  _cache->Reset();
}

}  // namespace Kelvo::Lumora::CarRace
