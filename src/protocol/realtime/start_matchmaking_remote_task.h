#pragma once

#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network {

class LongPollingController;
class MatchMakingResultProvider;
class MatchmakingModel;
class StartMatchmakingWebCommand;

// One attempt to find an opponent: get a ticket, then wait for the match that names it.
class StartMatchmakingRemoteTask final : public Object, public IInitializable, public IDisposable {
 public:
  // For the whole attempt, in seconds of game time.
  static constexpr float Timeout = 31;

  void Initialize() override;
  // The polling belongs to an outer scope, and would otherwise go on.
  void Dispose() override { Cancel(); }

  // Whether an opponent was accepted in time.
  Task<bool> Execute(MatchmakingType type);
  // Ends the running attempt with false.
  void Cancel();

  Event<> OnMatchmakingStart;
  Event<> OnOpponentFound;

 private:
  struct Attempt {
    Completion<bool> opponentFound;
    bool isOver = false;
  };

  Task<bool> Search(MatchmakingType type, std::shared_ptr<Attempt> attempt);
  Task<bool> RequestTicket(MatchmakingType type);
  Task<> OnMatchFound();

  Inject<MatchmakingModel> _matchmaking{this};
  Inject<LongPollingController> _longPolling{this};
  Inject<StartMatchmakingWebCommand> _command{this};
  Inject<MatchMakingResultProvider> _resultProvider{this};
  Inject<SignalBus> _signals{this};
  std::shared_ptr<Attempt> _attempt;
};

}  // namespace Kelvo::Lumora::Network
