#pragma once

#include <string_view>

namespace Kelvo::Lumora::Leaderboard {

// The stars leaderboard's moments: a way into it, a board shown, and a week's prize collected.
class ILeaderboardAnalytics {
 public:
  virtual ~ILeaderboardAnalytics() = default;

  // Where the player came from: "main_screen", "menu" or "stars_popup".
  virtual void LeaderboardClick(std::string_view location) = 0;
  virtual void TopPlayersOpen() = 0;
  virtual void WeeklyWinnersOpen() = 0;
  virtual void WeeklyWinnersCollect() = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
