#pragma once

#include "engine/core.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network {

class CancelMatchmakingWebCommand;
class MatchmakingModel;

// Gives up the ticket of one kind, if one is held, and tells the server.
class CancelMatchmakingRemoteTask final : public Object {
 public:
  // Seconds of game time for which the server's answer is awaited.
  static constexpr float Timeout = 10;

  Task<> Execute(MatchmakingType type);

 private:
  Inject<MatchmakingModel> _matchmaking{this};
  Inject<CancelMatchmakingWebCommand> _command{this};
};

}  // namespace Kelvo::Lumora::Network
