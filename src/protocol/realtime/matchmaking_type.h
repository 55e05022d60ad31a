/*
 * Lists the kinds of match that MatchmakingUtils::Convert maps to and from the server's
 * enumeration.
 */
#pragma once

namespace Kelvo::Lumora::Network {

enum class MatchmakingType { None, InstantDuel, KnightsChallenge };

}  // namespace Kelvo::Lumora::Network
