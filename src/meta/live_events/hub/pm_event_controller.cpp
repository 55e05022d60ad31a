/*
 * Turns logins, connection changes, player syncs and a timer into fetch cycles. Every trigger ends
 * in `FetchEventsAndStates`, which runs `FetchCycle` and turns its exceptions into a log line and
 * false. A cycle loads first the events and the weekly state, then the user states, then tells the
 * feature controllers, and last the presenter, so each step sees what the one before has stored.
 * `_isActive` gates the timer alone: a direct or cached fetch runs even while polling is paused.
 */
#include "meta/live_events/hub/pm_event_controller.h"

#include <limits>

#include "app/player/auth_model.h"
#include "app/player/i_player_sync_controller.h"
#include "app/player/i_time_service.h"
#include "app/startup/i_scene_switch_state.h"
#include "engine/runtime/scope.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/leaderboard/i_leaderboard_network.h"
#include "meta/live_events/hub/event_interactors.h"
#include "meta/live_events/hub/pm_event_presenter.h"
#include "meta/live_events/i_event_network_controller.h"
#include "protocol/commands/auth_command_response_signal.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

constexpr std::string_view Prefix = "[PebblemoorEventController]";

}  // namespace

void PMEventController::Initialize() {
  // A controller already in the list is passed over, so none gets a call twice for one event.
  for (const auto& controller : GetScope().ResolveAll<IEventNetworkController>()) {
    if (std::ranges::find(_eventNetworkControllers, controller) == _eventNetworkControllers.end()) {
      _eventNetworkControllers.push_back(controller);
    }
  }
  _signalBus->On<Network::AuthCommandResponseSignal>().Subscribe(this, [this] { OnAuthCompleted().RunSilent(); });
  _networkChecker->OnConnectionStatusChanged.Subscribe(this, &PMEventController::OnConnectionStatusChanged);
  _playerSyncController->OnPlayerSyncSuccess.Subscribe(this, &PMEventController::OnPlayerSyncSuccess);
  _elapsedTime = 0;
  // The login may have come before the subscription above, and its signal is not awaited again, so
  // an existing login takes the same path here.
  if (_authModel->IsAuthenticated()) {
    KelvoLogger::Info("{0}[Initialize] already authenticated!", Prefix);
    OnAuthCompleted().RunSilent();
  }
}

void PMEventController::Dispose() {
  _signalBus->On<Network::AuthCommandResponseSignal>().Unsubscribe(this);
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  _playerSyncController->OnPlayerSyncSuccess.Unsubscribe(this);
}

double PMEventController::SecondsUntilTick() const {
  // Active with 7 s elapsed this gives 3; past the interval it gives 0, not a negative wait. While
  // paused there is no tick to wait for, hence infinity.
  return _isActive ? std::max(0.f, PeriodicRequestInterval - _elapsedTime) : std::numeric_limits<double>::infinity();
}

void PMEventController::Tick() {
  if (!_isActive) return;
  _elapsedTime += _timeService->DeltaTime();
  // The counter is not reset here but at the start of `FetchCycle`, so the interval runs from
  // start to start of the cycles, not from their end.
  if (_elapsedTime >= PeriodicRequestInterval) FetchEventsAndStates(false).RunSilent();
}

void PMEventController::FetchEventsImmediately() {
  KelvoLogger::Info("{0} *** FetchEventsAndStatesImmediate", Prefix);
  FetchEventsAndStates(false).RunSilent();
}

void PMEventController::Pause() {
  // Only the timer stops: a cycle under way runs on, and `_elapsedTime` keeps its value. Paused at
  // 7 s and resumed without a fetch, the next cycle is due 3 s later.
  _isActive = false;
  KelvoLogger::Info("{0} PAUSED", Prefix);
}

void PMEventController::Resume(bool fetchImmediately) {
  // During a scene switch the whole call is dropped, the immediate fetch included, and polling
  // stays off until a later call.
  if (_isActive || _sceneSwitch->IsSwitchSceneInProgress()) return;
  if (fetchImmediately) FetchEventsImmediately();
  KelvoLogger::Info("{0} RESUMED, fetchImmediately: {1}", Prefix, BoolText(fetchImmediately));
  _isActive = true;
}

void PMEventController::EnableEventSync(bool isEnabled) {
  KelvoLogger::Info("{0} EnableEventSync {1}", Prefix, BoolText(isEnabled));
  for (const auto& controller : _eventNetworkControllers) controller->SetCanSyncEvent(isEnabled);
}

bool PMEventController::IsContextValid() const {
  const std::string context = _queueController->CurrentContextType();
  KelvoLogger::Info("{0}[IsContextValid] context: {1}", Prefix, context);
  return context.empty() || context == "Town" || context == "TownBuild";
}

Task<> PMEventController::OnAuthCompleted() {
  const bool isContextValid = IsContextValid();
  KelvoLogger::Info("{0}[OnAuthCompleted] *** isContextValid: {1}", Prefix, BoolText(isContextValid));
  if (!isContextValid) co_return;
  // A cycle skipped for want of a network also returns true, so polling starts offline too and
  // tries again at each interval.
  if (co_await FetchEventsAndStates(false)) _isActive = true;
}

void PMEventController::OnConnectionStatusChanged(NetworkStatus status) {
  // Only the first change after the start serves the cache.
  _networkChecker->OnConnectionStatusChanged.Unsubscribe(this);
  if (status != NetworkStatus::Connected) FetchEventsAndStates(true).RunSilent();
}

void PMEventController::OnPlayerSyncSuccess(bool isFirstSync) {
  // The flag goes up on every sync, and before the calls below, so that a controller which checks
  // it there already finds it true.
  EnableEventSync(true);
  if (!isFirstSync) return;
  KelvoLogger::Info("[PMEventController] TrySyncEventData");
  for (const auto& controller : _eventNetworkControllers) controller->TrySyncEventDataOnAuth();
}

Task<> PMEventController::FetchWeeklyUserState() {
  if (_leaderboardNetwork) co_await _leaderboardNetwork->FetchWeeklyUserState();
}

Task<bool> PMEventController::FetchEventsAndStates(bool fromCache) {
  // A failure anywhere ends this cycle only; the timer starts the next as usual.
  try {
    co_await FetchCycle(fromCache);
    co_return true;
  } catch (const std::exception& error) {
    KelvoLogger::Error("{0} fetch cycle failed: {1}", Prefix, FullText(error));
  }
  co_return false;
}

Task<> PMEventController::FetchCycle(bool fromCache) {
  _elapsedTime = 0;
  KelvoLogger::Info("{0} *** Try FetchEventsAndStates", Prefix);
  if (_networkChecker->IsNotReachableToNetwork() && !fromCache) {
    KelvoLogger::Info("{0} *** NO INTERNET CONNECTION *** skipping request", Prefix);
    co_return;
  }
  const Task<std::optional<EventFetchData>> events = _fetchAllEventsTask->Execute(fromCache);
  const Task<> weekly = FetchWeeklyUserState();
  // Both must have ended before `Result` is read; a failure of either ends the cycle before any
  // feature is told.
  co_await WhenAll(events, weekly);
  const std::optional<EventFetchData> data = events.Result();
  // No data and an empty list count alike, and previews alone do not make an event active. The
  // controllers and the presenter are still called then.
  const bool isThereActiveEvent = data && !data->activeEventIds.empty();
  KelvoLogger::Info("{0} isThereActiveEvent : {1}", Prefix, BoolText(isThereActiveEvent));
  if (isThereActiveEvent) co_await _fetchUserEventsTask->Execute(data->activeEventIds, fromCache);
  // A copy, so that a change to the member list during the calls cannot disturb the loop.
  const std::vector<Ref<IEventNetworkController>> controllers = _eventNetworkControllers;
  for (const auto& controller : controllers) controller->OnEventFetched();
  co_await _presenter->RegisterEvents(isThereActiveEvent);
}

}  // namespace Kelvo::Lumora::LiveEvents
