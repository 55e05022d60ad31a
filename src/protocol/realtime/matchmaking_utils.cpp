/*
 * Translates match kinds between the client's enumeration and the server's, and gives matchmaking
 * log lines a common prefix.
 */
#include "protocol/realtime/matchmaking_utils.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Network::MatchmakingUtils {

// Matched by name rather than cast, so the two enumerations need not agree in their numbers. A new
// kind has to be added to both overloads, or it is sent and read as none.
Wire::MatchmakingType Convert(MatchmakingType type) {
  if (type == MatchmakingType::InstantDuel) return Wire::MatchmakingType::INSTANT_DUEL;
  if (type == MatchmakingType::KnightsChallenge) return Wire::MatchmakingType::KNIGHTS_CHALLENGE;
  return Wire::MatchmakingType::NONE;
}

MatchmakingType Convert(Wire::MatchmakingType type) {
  if (type == Wire::MatchmakingType::INSTANT_DUEL) return MatchmakingType::InstantDuel;
  if (type == Wire::MatchmakingType::KNIGHTS_CHALLENGE) return MatchmakingType::KnightsChallenge;
  return MatchmakingType::None;
}

// The message is passed as an argument, not as the format, so braces in it are not read as
// placeholders.
void LogInfo(std::string_view message) { KelvoLogger::Info("[Matchmaking] {0}", message); }

void LogError(std::string_view message) { KelvoLogger::Error("[Matchmaking] {0}", message); }

}  // namespace Kelvo::Lumora::Network::MatchmakingUtils
