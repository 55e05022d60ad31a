#pragma once

#include <string_view>

#include "protocol/messages_fwd.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network::MatchmakingUtils {

// What the other side does not know becomes its "none".
Wire::MatchmakingType Convert(MatchmakingType type);
MatchmakingType Convert(Wire::MatchmakingType type);

void LogInfo(std::string_view message);
void LogError(std::string_view message);

}  // namespace Kelvo::Lumora::Network::MatchmakingUtils
