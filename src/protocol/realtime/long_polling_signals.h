// Fired for each real-time event, once MatchmakingModel or DuelNetworkModel holds it.
#pragma once

namespace Kelvo::Lumora::Network {

struct MatchFoundSignal {};
struct InstantDuelStartedSignal {};
struct InstantDuelMoveSignal {};
struct InstantDuelEndSignal {};

}  // namespace Kelvo::Lumora::Network
