#pragma once

#include <string_view>

namespace Kelvo::Lumora::Leaderboard {

class ILeaderboardAnalytics {
 public:
  virtual ~ILeaderboardAnalytics() = default;

  virtual void LeaderboardClick(std::string_view location) = 0;
};

}  // namespace Kelvo::Lumora::Leaderboard
