#pragma once

#include "protocol/realtime/matchmaking_type.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Network {

class MatchmakingModel;

// Asks for a matchmaking ticket and leaves it in MatchmakingModel.
class StartMatchmakingWebCommand final : public AbstractWebCommand {
 public:
  Task<WebResult> Send(MatchmakingType type);

 private:
  Inject<MatchmakingModel> _matchmaking{this};
};

}  // namespace Kelvo::Lumora::Network
