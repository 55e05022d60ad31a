/*
 * Picks the kind of a found match by what its union holds, and accepts it only if it names the
 * ticket held for that kind. Accepting means giving the match to that feature's receiver and
 * returning true; a refused match reaches neither receiver.
 */
#include "protocol/realtime/match_making_result_provider.h"

#include "protocol/messages.h"
#include "protocol/realtime/matchmaking_model.h"
#include "protocol/realtime/matchmaking_utils.h"

namespace Kelvo::Lumora::Network {

using MatchmakingUtils::LogInfo;

bool MatchMakingResultProvider::ParseMatchFound(const Wire::MatchFoundT& match) {
  if (const auto* challenge = match.match.AsKnightsChallengeMatch()) return ParseKnightsChallenge(*challenge, match);
  if (const auto* duel = match.match.AsInstantDuelMatch()) return ParseDuel(*duel, match);
  LogInfo("[MatchMakingResultProvider] Match type is NONE");
  return false;
}

bool MatchMakingResultProvider::ParseDuel(const Wire::InstantDuelMatchT& duel, const Wire::MatchFoundT& match) {
  constexpr std::string_view Prefix = "[DuelMatchFoundParser] InstantDuelMatch";
  LogInfo(fmt::format("{0} found", Prefix));
  // A duel without opponents is refused before the ticket is looked up, so no mismatch is logged
  // for it.
  if (match.opponents.empty() || !HasOurTicket(match, MatchmakingType::InstantDuel, Prefix)) return false;
  LogInfo("[ParseMatchmakingResult] InstantDuelMatch Success");
  // The receiver has the match before true is returned, so StartMatchmakingRemoteTask announces
  // the opponent only after that.
  _duelMatch->SetMatch(duel, match);
  return true;
}

bool MatchMakingResultProvider::ParseKnightsChallenge(const Wire::KnightsChallengeMatchT& challenge,
                                                      const Wire::MatchFoundT& match) {
  constexpr std::string_view Prefix = "[KnightChallengeMatchFoundParser] KnightsChallengeMatch";
  LogInfo(fmt::format("{0} found", Prefix));
  if (!HasOurTicket(match, MatchmakingType::KnightsChallenge, Prefix)) return false;
  _knightsChallenge->SetMatch(challenge, match);
  return true;
}

bool MatchMakingResultProvider::HasOurTicket(const Wire::MatchFoundT& match, MatchmakingType type,
                                             std::string_view logPrefix) const {
  const auto ticket = _matchmaking->GetTicketId(type);
  // With no ticket held the optional is empty and equals no string, so the match is refused
  // whatever id it names.
  if (ticket == match.ticket_id) return true;
  LogInfo(fmt::format("{0} ticket id mismatch modelId:{1} responseId: {2}", logPrefix, ticket.value_or(""),
                      match.ticket_id));
  return false;
}

}  // namespace Kelvo::Lumora::Network
