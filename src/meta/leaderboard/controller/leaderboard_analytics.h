#pragma once

#include "analytics/analytics_base.h"
#include "meta/leaderboard/i_leaderboard_analytics.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Leaderboard {

class LeaderboardModel;

// The stars leaderboard's moments, each with a fresh tracking id and read from the boards as they are when it is sent.
class LeaderboardAnalytics final : public Analytics::AnalyticsBase, public ILeaderboardAnalytics {
 public:
  void LeaderboardClick(std::string_view location) override;
  void TopPlayersOpen() override;
  void WeeklyWinnersOpen() override;
  void WeeklyWinnersCollect() override;

  // The hours of the week's time left, without its whole days.
  int64_t RemainingHours() const;

 private:
  int64_t TownId() const;

  Inject<LeaderboardModel> _leaderboard{this};
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Leaderboard
