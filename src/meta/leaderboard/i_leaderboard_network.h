#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Leaderboard {

// The stars leaderboard's calls that the live-events hub makes in each of its fetch cycles.
class ILeaderboardNetwork {
 public:
  virtual ~ILeaderboardNetwork() = default;

  // Joins a weekly-state request still under way; otherwise sends one when the network is there and the player is
  // logged in. Ends when it is done.
  virtual Task<> FetchWeeklyUserState() = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
