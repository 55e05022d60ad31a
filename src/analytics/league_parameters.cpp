/*
 * Builds what the league events report about a league's state, once as a parameter list and once
 * as a log line. Both texts take the hours left from RemainingTime, so they round alike.
 */
#include "analytics/league_parameters.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>

#include "meta/league/model/base_league_model.h"

namespace Kelvo::Lumora::Analytics::LeagueParameters {

Platform::Parameter RemainingTime(const League::BaseLeagueModel& league) {
  // The ratio of 3600 seconds makes the count fractional hours, which ceil then rounds up: 90
  // minutes left are 1.5 and go out as 2. Past the end date nothing is clamped, so 90 minutes over
  // gives -1.
  const auto left = std::chrono::duration<double, std::ratio<3600>>(league.leagueData.endDate - league.Now());
  return {"remaining_time", std::ceil(left.count())};
}

void AppendScoreUpdate(Platform::Parameters& parameters, const League::BaseLeagueModel& league, int delta) {
  parameters.push_back({"multiplier", int64_t{league.currentMultiplier}});
  parameters.push_back(RemainingTime(league));
  parameters.push_back({"leaderboard_id", league.leaderBoard.leaderBoardId});
  parameters.push_back({"rank", int64_t{league.myRank}});
  parameters.push_back({"total_point", int64_t{league.currentScore}});
  parameters.push_back({"point", int64_t{delta}});
}

std::string ScoreUpdateText(const League::BaseLeagueModel& league, int delta) {
  // std::get<double> relies on RemainingTime storing a double; another number type there would
  // break this line.
  return fmt::format("Multiplier:{0}, RemainingTime:{1}, leaderboardId:{2}, rank:{3}, TotalPoint:{4}, Point:{5}",
                     league.currentMultiplier, std::get<double>(RemainingTime(league).value),
                     league.leaderBoard.leaderBoardId, league.myRank, league.currentScore, delta);
}

}  // namespace Kelvo::Lumora::Analytics::LeagueParameters
