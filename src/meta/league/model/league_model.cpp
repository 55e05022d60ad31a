/*
 * Adds the tiered league's own part to the base model: the player's tier, the drop for missed
 * leagues and the direction at the league's end. The direction is worked out on demand from the
 * stored rank and the leaderboard's limits, so both must be up to date when it is asked for.
 */
#include "meta/league/model/league_model.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::League {
namespace {

LeagueTier TierOf(Wire::LeagueTier tier) {
  return static_cast<LeagueTier>(std::clamp(static_cast<int>(tier), 0, static_cast<int>(LeagueTier::Diamond)));
}

}  // namespace

void LeagueModel::UpdateUserState(const Wire::UserLeagueEventStateT& state, int scoreInCache, int multiplierInCache) {
  ApplyServerScore(state, scoreInCache, multiplierInCache);
  myTier = TierOf(state.tier);
  KelvoLogger::Info(
      "[League][Cache] UpdateUserState in model => CurrentScore:{0}, CurrentMultiplier: {1}, (serverScore:{2}, "
      "scoreInCache:{3}, multiplierInCache: {4})",
      currentScore, currentMultiplier, _lastServerScore, scoreInCache, multiplierInCache);
  // Dropped first, so a state without a tier loss also removes the one reported before.
  tierDownTransition.reset();
  if (const Wire::TierTransitionT* down = state.tier_down_update.get()) {
    tierDownTransition = LeagueTierTransition{.fromTier = TierOf(down->from_tier),
                                              .toTier = TierOf(down->to_tier),
                                              .missedEventCount = down->missed_event_count};
  }
}

LeagueTransitionType LeagueModel::GetTransition() const {
  // With an up limit of 10 and a down limit of 41, places 1 to 10 go up, 41 and beyond go down,
  // and 11 to 40 stay. Up is tested first and wins where the ranges overlap.
  if (myRank <= leaderBoard.tierUpLimit) return LeagueTransitionType::Up;
  if (leaderBoard.tierDownLimit != 0 && myRank >= leaderBoard.tierDownLimit) return LeagueTransitionType::Down;
  return LeagueTransitionType::Same;
}

void LeagueModel::Clear() {
  BaseLeagueModel::Clear();
  tierDownTransition.reset();
  myTier = LeagueTier::Bronze;
}

std::string LeagueModel::ToString() const {
  return fmt::format(
             "IsEventActive: {0}, Multiplier: {1}, CurrentScore: {2},serverScore:{3}, HasLeaderboard: {4}, MyTier: "
             "{5}, MyRank: {6}, TierDownTransition: {7}\nLeagueData: {8}\n",
             BoolText(IsEventActive()), currentMultiplier, currentScore, _lastServerScore, BoolText(HasLeaderboard()),
             LowerName(myTier), myRank, tierDownTransition ? tierDownTransition->ToString() : "null",
             leagueData.ToString()) +
         fmt::format(" LeaderBoard: {0}", leaderBoard.ToString());
}

std::string_view CupSprite(LeagueTier tier) {
  switch (tier) {
    case LeagueTier::Bronze:
      return "league_cup_bronze";
    case LeagueTier::Silver:
      return "league_cup_silver";
    // The sprite is spelled gold where LowerName says golden, so the name cannot be built from
    // LowerName.
    case LeagueTier::Golden:
      return "league_cup_gold";
    case LeagueTier::Diamond:
      return "league_cup_diamond";
    default:
      // Serves Platinum, and also keeps an unlisted value from ending without a sprite.
      return "league_cup_platinum";
  }
}

}  // namespace Kelvo::Lumora::League
