/*
 * Reports leaderboard moments as analytics events, writing a log line before each one. Every
 * report gathers the town, the next level and a new guid, then adds what suits the moment: the
 * hours left, a rank, or the score and prize. Nothing is cached here, so values come from the
 * player and leaderboard models at the time of the call.
 */
#include "meta/leaderboard/controller/leaderboard_analytics.h"

#include <fmt/format.h>

#include "analytics/analytics_helper.h"
#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/guid.h"
#include "kit/time/time_model.h"
#include "meta/leaderboard/model/leaderboard_model.h"

namespace Kelvo::Lumora::Leaderboard {
namespace {

constexpr int64_t HoursADay = 24;

}  // namespace

int64_t LeaderboardAnalytics::TownId() const { return _player->TownData().id; }

int64_t LeaderboardAnalytics::RemainingHours() const {
  // The cast drops the part of an hour, so 59 minutes count as 0. With 50 hours left the result is
  // 50 % 24 = 2. The check for a positive count matters once the week has ended, since -5 % 24
  // would be -5 in C++.
  const auto left =
      std::chrono::duration_cast<std::chrono::hours>(_leaderboard->weeklyModel.weeklyEndDate - _time->Now());
  return left.count() > 0 ? left.count() % HoursADay : 0;
}

void LeaderboardAnalytics::LeaderboardClick(std::string_view location) {
  // Made once and kept in a local, so that the log line and the event carry the same id and can be
  // matched.
  const std::string guid = KelvoLib::NewGuid();
  const int64_t level = _player->NextLevel();
  const int64_t hours = RemainingHours();
  KelvoLogger::Info(
      "[Leaderboard][Analytics]  LeaderboardClick: townId: {0}, level: {1}, from: {2}, guid: {3}, "
      "remainingTime: {4}",
      TownId(), level, location, guid, hours);
  Send("leaderboard_click", {{"town", TownId()},
                             {"level", level},
                             {"location", std::string(location)},
                             {"tracking_id", guid},
                             {"remaining_time", hours}});
}

void LeaderboardAnalytics::TopPlayersOpen() {
  const std::string guid = KelvoLib::NewGuid();
  const int64_t level = _player->NextLevel();
  const int64_t hours = RemainingHours();
  // The rank on the global board; the weekly reports take theirs from the weekly board, so the two
  // `rank` values are not comparable.
  const int64_t rank = _leaderboard->globalModel.player.order;
  KelvoLogger::Info(
      "[Leaderboard][Analytics]  TopPlayersOpen: townId: {0}, level: {1}, guid: {2}, remainingTime: {3}, rank: {4}",
      TownId(), level, guid, hours, rank);
  Send("leaderboard_tp_open",
       {{"town", TownId()}, {"level", level}, {"tracking_id", guid}, {"remaining_time", hours}, {"rank", rank}});
}

void LeaderboardAnalytics::WeeklyWinnersOpen() {
  const std::string guid = KelvoLib::NewGuid();
  const int64_t level = _player->NextLevel();
  const int64_t hours = RemainingHours();
  const int64_t rank = _leaderboard->weeklyModel.player.order;
  KelvoLogger::Info(
      "[Leaderboard][Analytics]  WeeklyWinnersOpen: townId: {0}, level: {1}, guid: {2}, remainingTime: {3}, rank: {4}",
      TownId(), level, guid, hours, rank);
  Send("leaderboard_ww_open",
       {{"town", TownId()}, {"level", level}, {"tracking_id", guid}, {"remaining_time", hours}, {"rank", rank}});
}

void LeaderboardAnalytics::WeeklyWinnersCollect() {
  const std::string guid = KelvoLib::NewGuid();
  const int64_t level = _player->NextLevel();
  // Rank, score and prize are all read from this one weekly entry, so they have to be reported
  // while it still holds the week being collected.
  const LeaderboardUserData& mine = _leaderboard->weeklyModel.player;
  // Direct rewards win over the chest. The pointer is tested before the list is looked into, and a
  // missing or an empty list both fall back to the chest's rewards, which may themselves be empty.
  const Shop::RewardList& prize = mine.rewardModel.rewards && !mine.rewardModel.rewards->empty()
                                      ? *mine.rewardModel.rewards
                                      : mine.rewardModel.chest.rewards;
  // Amounts and names come from the same list, so both strings describe the same prize.
  const std::string amounts = Analytics::AnalyticsHelper::GetRewardAmounts(prize);
  const std::string names = Analytics::AnalyticsHelper::GetRewardNames(prize);
  KelvoLogger::Info(
      "[Leaderboard][Analytics] WeeklyWinnersCollect: townId: {0}, level: {1}, guid: {2}, rank: {3}, "
      "score: {4}, prize: {5}, prizeType: {6}",
      TownId(), level, guid, mine.order, mine.score, amounts, names);
  Send("leaderboard_ww_collect", {{"town", TownId()},
                                  {"level", level},
                                  {"tracking_id", guid},
                                  {"rank", mine.order},
                                  {"total_point", mine.score},
                                  {"prize", amounts},
                                  {"prize_type", names}});
}

}  // namespace Kelvo::Lumora::Leaderboard
