#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "developer_build.h"
#include "engine/core.h"
#include "meta/league/model/league_leader_board_model.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::League {

// A timed league in which the players of one group compete by score, and a run of won levels multiplies what the next
// win scores. The ladybug league derives from it; the tiered league's model adds the player's tier. Score and streak
// outlive Clear: the controllers reset the streak when a claim ends the league.
class BaseLeagueModel : public Object {
 public:
  virtual LeagueType GetLeagueType() const = 0;
  virtual void ApplyData(const Wire::EventT& event) { leagueData.SetData(event, CountsFrom()); }

  bool IsEventActive() const { return leagueData.eventState == LeagueEventState::Active; }
  bool IsEventActiveDuration() const { return leagueData.EventActiveDuration(Now()); }
  bool IsExpired() const { return leagueData.IsExpired(Now()); }
  bool HasLeaderboard() const { return leaderBoard.leaderBoardId > 0; }
  bool IsEventActiveForMe() const { return IsEventActive() || HasLeaderboard(); }
  // Over, and the player's group still waits for the claim.
  bool HasClaimable() const { return leaderBoard.leaderBoardId >= 1 && !IsEventActive(); }

  void SetLeaderboardData(const Wire::LeagueLeaderBoardResponseT& response) { leaderBoard.SetData(response); }
  // The server's state, with the score and the streak kept on this device: the higher score wins, and the streak is
  // always this device's.
  virtual void UpdateUserState(const Wire::UserLeagueEventStateT& state, int scoreInCache, int multiplierInCache);
  // The server has a lower score than the game.
  bool IsOutOfSync() const { return _lastServerScore < currentScore; }

  // At a level's start: the streak is parked, and a loss leaves both at the first step.
  void ResetMultiplier();
  void RestoreMultiplier() { currentMultiplier = previousMultiplier; }
  // -1 when the value is not a step of the list.
  int GetMultiplierIndex(int multiplier) const;
  // One step up; the last step stays, and a value off the list never moves.
  void TryIncreaseMultiplier();
  // A won level scores with the streak, which then grows.
  void UpdateScore(int score);
  void AddScore(int score) { currentScore += score; }
#if PEBBLEMOOR_DEVELOPER
  // For the testers' panel: the score moves by `delta`, which may be negative, and nothing else changes.
  void DebugUpdateScore(int delta) { currentScore += delta; }
#endif
  LeagueMultiplierViewData GetMultiplierViewData(int multiplier) const;

  // Null, or 0, when the group or the row is missing.
  std::optional<LeagueRankReward> GetRewardByUserId(int64_t userId) const;
  int GetRankByUserIdFromList(int64_t userId) const;
  int GetScoreByUserIdFromList(int64_t userId) const;

  virtual void Clear();
  virtual std::string ToString() const;

  // Created once and never replaced.
  LeagueData leagueData;
  int myRank = 0;
  LeagueLeaderBoardModel leaderBoard;
  int currentScore = 0;
  int currentMultiplier = 1;
  int previousMultiplier = 1;
  // The steps of the streak, fixed in the game.
  const std::vector<int> multipliers{1, 2, 4, 6, 10};

  // The game clock.
  DateTime Now() const;
  // What a reply's counts of seconds count from.
  DateTime CountsFrom() const;

 protected:
  void ApplyServerScore(const Wire::UserLeagueEventStateT& state, int scoreInCache, int multiplierInCache);

  // The score of the last state from the server, 16 bits wide as there.
  int16_t _lastServerScore = 0;

 private:
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::League
