#pragma once

#include "engine/core.h"
#include "engine/runtime/signal_bus.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Network {

class DuelNetworkModel;
class LongPollingCommand;
class LongPollingModel;
class MatchmakingModel;

// Keeps one poll outstanding for as long as somebody listens. Each event is stored in its model, then announced by its
// signal (long_polling_signals.h).
class LongPollingController final : public Object {
 public:
  void Start(const std::string& listener);
  // When the last listener leaves, the outstanding poll is still answered and announced.
  void Stop(const std::string& listener);

 private:
  Task<> GetNextResponse();
  void ParseResponse(const Wire::GetRealtimeUpdatesResponseT& response);
  void Dispatch(const Wire::RealtimeUpdateValueUnion& update);
  void LogListeners(std::string_view action) const;

  Inject<LongPollingCommand> _command{this};
  Inject<LongPollingModel> _longPolling{this};
  Inject<MatchmakingModel> _matchmaking{this};
  Inject<DuelNetworkModel> _duelNetwork{this};
  Inject<SignalBus> _signals{this};
  std::vector<std::string> _listeners;
  bool _waitingForResponse = false;
};

}  // namespace Kelvo::Lumora::Network
