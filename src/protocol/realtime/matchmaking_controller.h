#pragma once

#include "engine/core.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network {

class CancelMatchmakingRemoteTask;
class StartMatchmakingRemoteTask;

// Finds an opponent for an instant duel or a knights challenge.
class MatchmakingController final : public Object, public IInitializable {
 public:
  void Initialize() override;

  // Whether an opponent was found in time. `matchmakingStarted` runs when the server has issued a ticket and
  // `opponentFounded` just before success, both only while `listener` lives. Each call replaces the last one's
  // callbacks.
  Task<bool> StartMatchmaking(MatchmakingType type, Weak<Object> listener, std::function<void()> opponentFounded,
                              std::function<void()> matchmakingStarted);
  // Ends a running attempt with false and withdraws its ticket.
  Task<> CancelMatchmaking(MatchmakingType type);

 private:
  void Relay(std::function<void()> callback) const;

  Inject<StartMatchmakingRemoteTask> _startTask{this};
  Inject<CancelMatchmakingRemoteTask> _cancelTask{this};
  Weak<Object> _listener;
  std::function<void()> _opponentFounded;
  std::function<void()> _matchmakingStarted;
};

}  // namespace Kelvo::Lumora::Network
