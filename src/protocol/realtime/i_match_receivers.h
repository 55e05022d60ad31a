#pragma once

#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Network {

// Where a found instant duel goes once it names the ticket we hold; the duel's match model takes it.
class IDuelMatchReceiver {
 public:
  virtual ~IDuelMatchReceiver() = default;
  virtual void SetMatch(const Wire::InstantDuelMatchT& duelMatch, const Wire::MatchFoundT& matchFound) = 0;
};

// Where a found knights' challenge goes once it names the ticket we hold; the challenge's model takes it.
class IKnightsChallengeMatchReceiver {
 public:
  virtual ~IKnightsChallengeMatchReceiver() = default;
  virtual void SetMatch(const Wire::KnightsChallengeMatchT& match, const Wire::MatchFoundT& found) = 0;
};

}  // namespace Kelvo::Lumora::Network
