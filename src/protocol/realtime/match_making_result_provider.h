#pragma once

#include "engine/core.h"
#include "protocol/messages_fwd.h"
#include "protocol/realtime/i_match_receivers.h"
#include "protocol/realtime/matchmaking_type.h"

namespace Kelvo::Lumora::Network {

class MatchmakingModel;

// Hands a found match to the feature that plays it, provided that it names the ticket we hold.
class MatchMakingResultProvider final : public Object {
 public:
  // Whether the match was accepted.
  bool ParseMatchFound(const Wire::MatchFoundT& match);

 private:
  bool ParseDuel(const Wire::InstantDuelMatchT& duel, const Wire::MatchFoundT& match);
  bool ParseKnightsChallenge(const Wire::KnightsChallengeMatchT& challenge, const Wire::MatchFoundT& match);
  bool HasOurTicket(const Wire::MatchFoundT& match, MatchmakingType type, std::string_view logPrefix) const;

  Inject<MatchmakingModel> _matchmaking{this};
  Inject<IDuelMatchReceiver> _duelMatch{this};
  Inject<IKnightsChallengeMatchReceiver> _knightsChallenge{this};
};

}  // namespace Kelvo::Lumora::Network
