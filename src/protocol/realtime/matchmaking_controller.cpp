/*
 * Fronts the start and cancel tasks, and forwards the start task's two events to the callbacks of
 * the latest StartMatchmaking call. The subscriptions are made once, in Initialize, and read the
 * callback fields only when an event is raised.
 */
#include "protocol/realtime/matchmaking_controller.h"

#include "protocol/realtime/cancel_matchmaking_remote_task.h"
#include "protocol/realtime/start_matchmaking_remote_task.h"

namespace Kelvo::Lumora::Network {

void MatchmakingController::Initialize() {
  _startTask->OnMatchmakingStart.Subscribe(this, [this] { Relay(_matchmakingStarted); });
  _startTask->OnOpponentFound.Subscribe(this, [this] { Relay(_opponentFounded); });
}

Task<bool> MatchmakingController::StartMatchmaking(MatchmakingType type, Weak<Object> listener,
                                                   std::function<void()> opponentFounded,
                                                   std::function<void()> matchmakingStarted) {
  // Stored before Execute, whose events must find the new callbacks in place.
  _listener = std::move(listener);
  _opponentFounded = std::move(opponentFounded);
  _matchmakingStarted = std::move(matchmakingStarted);
  return _startTask->Execute(type);
}

Task<> MatchmakingController::CancelMatchmaking(MatchmakingType type) {
  // Ends the running attempt whatever its kind, before the ticket of `type` is withdrawn, so no
  // attempt is left to take up a late match.
  _startTask->Cancel();
  return _cancelTask->Execute(type);
}

// Takes a copy, since the callback may start another search and so replace itself.
void MatchmakingController::Relay(std::function<void()> callback) const {
  if (const auto listener = _listener.Lock(); listener && callback) callback();
}

}  // namespace Kelvo::Lumora::Network
