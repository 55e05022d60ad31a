/*
 * Keeps a league's score, streak and ranking, and merges the server's state with what this device
 * has stored. ResetMultiplier parks the streak at a level's start; for a win to score with it,
 * RestoreMultiplier must run before UpdateScore, which multiplies first and steps up afterwards.
 * The ranking's lookups read the last leaderboard set and fall back to null or 0.
 */
#include "meta/league/model/base_league_model.h"

#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::League {

DateTime BaseLeagueModel::Now() const { return _time->Now(); }

DateTime BaseLeagueModel::CountsFrom() const { return _time->CountsFrom(); }

// Replaces the score in memory without looking at it, so the cache must already hold the latest
// one. With 40 from the server and 55 in the cache the score becomes 55.
void BaseLeagueModel::ApplyServerScore(const Wire::UserLeagueEventStateT& state, int scoreInCache,
                                       int multiplierInCache) {
  leaderBoard.UpdateLeaderboardId(state.leader_board_id);
  myRank = state.rank;
  // A score earned offline is never lost to an older one from the server.
  currentScore = std::max<int>(state.score, scoreInCache);
  currentMultiplier = multiplierInCache;
  // Keeps the server's own number rather than the merged one, so that IsOutOfSync can tell 40 from
  // 55 and report a score still to be sent.
  _lastServerScore = state.score;
}

void BaseLeagueModel::UpdateUserState(const Wire::UserLeagueEventStateT& state, int scoreInCache,
                                      int multiplierInCache) {
  ApplyServerScore(state, scoreInCache, multiplierInCache);
  KelvoLogger::Info(
      "[League][Cache] UpdateUserState in model => CurrentScore:{0}, CurrentMultiplier: {1}, (serverScore:{2}, "
      "scoreInCache:{3}, multiplierInCache: {4}, MyRank: {5})",
      currentScore, currentMultiplier, _lastServerScore, scoreInCache, multiplierInCache, myRank);
}

void BaseLeagueModel::ResetMultiplier() {
  // With a streak of 4 the first call parks 4 and leaves 1; a second call without a restore parks
  // that 1, and the 4 is gone.
  previousMultiplier = currentMultiplier;
  currentMultiplier = multipliers.front();
}

int BaseLeagueModel::GetMultiplierIndex(int multiplier) const {
  const auto found = std::ranges::find(multipliers, multiplier);
  return found == multipliers.end() ? -1 : static_cast<int>(found - multipliers.begin());
}

void BaseLeagueModel::TryIncreaseMultiplier() {
  const int index = GetMultiplierIndex(currentMultiplier);
  // Needed before the step below: an index of -1 would become 0 there and turn an unknown value
  // into the first step.
  if (index < 0) return;
  // Capped at the last index: 4 at index 2 moves to 6, while 10 at index 4 stays 10.
  currentMultiplier = multipliers[std::min<std::size_t>(index + 1, multipliers.size() - 1)];
}

void BaseLeagueModel::UpdateScore(int score) {
  previousMultiplier = currentMultiplier;
  // Scores before the streak grows: 5 bugs at a streak of 4 add 20, and only the next win counts
  // with 6.
  currentScore += score * currentMultiplier;
  TryIncreaseMultiplier();
}

LeagueMultiplierViewData BaseLeagueModel::GetMultiplierViewData(int multiplier) const {
  // Stages count from 1, so a multiplier of 4 is stage 3, and a value off the list gives 0.
  return {.stage = GetMultiplierIndex(multiplier) + 1,
          .multipliers = multipliers,
          .endDate = leagueData.endDate,
          .leagueType = GetLeagueType()};
}

std::optional<LeagueRankReward> BaseLeagueModel::GetRewardByUserId(int64_t userId) const {
  const LeagueLeaderBoardRankModel* row = leaderBoard.Find(userId);
  if (!row) return std::nullopt;
  return row->reward;
}

int BaseLeagueModel::GetRankByUserIdFromList(int64_t userId) const {
  const LeagueLeaderBoardRankModel* row = leaderBoard.Find(userId);
  return row ? row->rank : 0;
}

int BaseLeagueModel::GetScoreByUserIdFromList(int64_t userId) const {
  const LeagueLeaderBoardRankModel* row = leaderBoard.Find(userId);
  return row ? row->score : 0;
}

// The last server score stays along with the current one, so IsOutOfSync answers the same after
// this as before.
void BaseLeagueModel::Clear() {
  leagueData.Clear();
  leaderBoard.Clear();
  myRank = 0;
}

std::string BaseLeagueModel::ToString() const {
  return fmt::format(
             "IsEventActive: {0}, Multiplier: {1}, CurrentScore: {2},serverScore:{3}, HasLeaderboard: {4}, MyRank: "
             "{5}, \nLeagueData: {6}\n",
             BoolText(IsEventActive()), currentMultiplier, currentScore, _lastServerScore, BoolText(HasLeaderboard()),
             myRank, leagueData.ToString()) +
         fmt::format(" LeaderBoard: {0}", leaderBoard.ToString());
}

}  // namespace Kelvo::Lumora::League
