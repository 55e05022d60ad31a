/*
 * Feeds hand-built wire messages to LeagueModel and checks the score, streak, event state, tier
 * and leaderboard that it derives from them. The fixture builds a child scope holding the clock
 * and the league, so each test starts with a fresh model. Event, State and Row make the messages,
 * which go in through ApplyData, UpdateUserState and SetLeaderboardData, and the results are read
 * from the model's fields and queries. Steps within a test build on the state that earlier ones
 * left, so their order matters.
 */
#include "meta/league/model/league_model.h"

#include "kit/time/time_model.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::League {
namespace {

using namespace std::chrono_literals;

class LeagueModelTest : public Testing::RuntimeTest {
 protected:
  static Wire::EventT Event(std::int64_t seconds, bool eligible = true) {
    Wire::EventT event;
    event.event_id = 3'000'000'001;
    event.event_type = Wire::EventType::LEAGUE;
    event.event_duration_seconds = seconds;
    event.eligible_to_join = eligible;
    return event;
  }

  static Wire::UserLeagueEventStateT State(std::int16_t score, std::int8_t rank = 12, std::int64_t group = 5) {
    Wire::UserLeagueEventStateT state;
    state.league_event_id = 3'000'000'001;
    state.leader_board_id = group;
    state.rank = rank;
    state.score = score;
    state.tier = Wire::LeagueTier::GOLD;
    return state;
  }

  // A userId of 0 leaves the profile null, giving a row without a player; other ids, negative ones
  // included, get one. The score falls as the place grows: rank 2 scores 98. The cast needs a rank
  // of at most 127.
  static std::unique_ptr<Wire::LeagueLeaderBoardRankT> Row(std::int64_t userId, int rank, Wire::LeagueChestType chest) {
    auto row = std::make_unique<Wire::LeagueLeaderBoardRankT>();
    row->rank = static_cast<std::int8_t>(rank);
    row->score = static_cast<std::int16_t>(100 - rank);
    row->reward = std::make_unique<Wire::LeagueRankRewardT>();
    row->reward->chest_type = chest;
    if (userId != 0) {
      row->profile = std::make_unique<Wire::UserProfileSlimT>();
      row->profile->user_id = userId;
      row->profile->name = "Anna Maria";
      row->profile->last_name = "Smith";
      row->profile->avatar =
          std::make_unique<Wire::UserAvatarT>(Wire::UserAvatarT{.avatar_id = 3, .avatar_bundle_id = 2});
    }
    return row;
  }

  std::shared_ptr<Scope> main = scope.CreateChild("Main");
  // Declared after main because members are initialised in order and Built() uses it; the scope is
  // built before the league is resolved from it.
  LeagueModel& league = Built().Resolve<LeagueModel>();

 private:
  Scope& Built() {
    main->Bind<Player::TimeModel>();
    main->Bind<LeagueModel>();
    main->Build();
    return *main;
  }
};

TEST_F(LeagueModelTest, TheStreakGrowsOverWinsAndALossEndsIt) {
  league.ApplyData(Event(3600));
  // Each pair is the total score and the multiplier after a win. A win adds the current
  // multiplier, then moves it one step along 1, 2, 4, 6, 10: 0 + 1 = 1, 1 + 2 = 3, 3 + 4 = 7, 7 +
  // 6 = 13, 13 + 10 = 23. At 10 it stays.
  const std::vector<std::pair<int, int>> wins = {{1, 2}, {3, 4}, {7, 6}, {13, 10}, {23, 10}, {33, 10}};
  for (const auto& [score, multiplier] : wins) {
    league.ResetMultiplier();
    EXPECT_EQ(league.currentMultiplier, 1) << "a level starts at the first step";
    league.RestoreMultiplier();
    league.OnLevelCompleted();
    EXPECT_EQ(league.currentScore, score);
    EXPECT_EQ(league.currentMultiplier, multiplier);
  }
  // Two resets with no restore between them stand for a lost level: the first sets the streak
  // aside, and the second replaces what was set aside with 1.
  league.ResetMultiplier();
  league.ResetMultiplier();
  EXPECT_EQ(league.currentMultiplier, 1);
  EXPECT_EQ(league.previousMultiplier, 1) << "a loss leaves nothing to restore";

  league.currentMultiplier = 3;
  league.TryIncreaseMultiplier();
  EXPECT_EQ(league.currentMultiplier, 3) << "a value off the list never moves";
  EXPECT_EQ(league.GetMultiplierViewData(3).stage, 0);
  EXPECT_FALSE(league.GetMultiplierViewData(3).IsActive(main->Resolve<Player::TimeModel>().Now()));
  EXPECT_EQ(league.GetMultiplierViewData(4).stage, 3);
  EXPECT_TRUE(league.GetMultiplierViewData(4).IsActive(main->Resolve<Player::TimeModel>().Now()));
}

TEST_F(LeagueModelTest, TheEventRecordSaysWhetherTheLeagueRuns) {
  league.ApplyData(Event(0));
  EXPECT_FALSE(league.IsEventActive());
  EXPECT_FALSE(league.leagueData.isPreview);
  // Time is left but the player may not join, which makes this a preview and not an active league.
  league.ApplyData(Event(3600, false));
  EXPECT_FALSE(league.IsEventActive());
  EXPECT_TRUE(league.leagueData.isPreview);
  EXPECT_FALSE(league.IsEventActiveDuration()) << "a preview is never under way";
  league.ApplyData(Event(3));
  EXPECT_TRUE(league.IsEventActive());
  EXPECT_FALSE(league.IsExpired()) << "exactly three seconds are left";
  EXPECT_TRUE(league.IsEventActiveDuration());
  league.ApplyData(Event(1));
  EXPECT_FALSE(league.IsEventActiveDuration()) << "exactly one second is not more than one";
  EXPECT_TRUE(league.IsExpired());
}

TEST_F(LeagueModelTest, TheServersStateKeepsTheScoreAndStreakOfThisDevice) {
  league.ApplyData(Event(3600));
  // The server reports 12 and the device holds 15: the larger score wins, and the difference marks
  // the model out of sync. Further down, 20 against 15 takes the server's score, so nothing is
  // left to send.
  league.UpdateUserState(State(12), 15, 4);
  EXPECT_EQ(league.currentScore, 15);
  EXPECT_EQ(league.currentMultiplier, 4);
  EXPECT_TRUE(league.IsOutOfSync()) << "the next sync sends 15";
  EXPECT_EQ(league.myTier, LeagueTier::Golden);
  EXPECT_EQ(league.myRank, 12);
  EXPECT_FALSE(league.tierDownTransition);
  EXPECT_FALSE(league.HasClaimable()) << "the league still runs";

  Wire::UserLeagueEventStateT dropped = State(20);
  dropped.tier_down_update = std::make_unique<Wire::TierTransitionT>(Wire::TierTransitionT{
      .from_tier = Wire::LeagueTier::GOLD, .to_tier = Wire::LeagueTier::SILVER, .missed_event_count = 2});
  league.UpdateUserState(dropped, 15, 4);
  EXPECT_EQ(league.currentScore, 20);
  EXPECT_FALSE(league.IsOutOfSync());
  ASSERT_TRUE(league.tierDownTransition);
  EXPECT_EQ(league.tierDownTransition->missedEventCount, 2);

  league.leagueData.FinishEvent();
  EXPECT_TRUE(league.HasClaimable());
  league.Clear();
  EXPECT_FALSE(league.HasClaimable());
  EXPECT_EQ(league.currentScore, 20) << "the score outlives the event's data";
  EXPECT_EQ(league.myTier, LeagueTier::Bronze);
}

TEST_F(LeagueModelTest, RowsCarryTheirRewardsAndThePlacesMoveTiers) {
  Wire::LeagueLeaderBoardResponseT reply;
  reply.leader_board_id = 5;
  reply.tier_up_limit = 10;
  reply.tier_down_limit = 26;
  reply.tier = Wire::LeagueTier::SILVER;
  reply.ranking.push_back(Row(-4, 1, Wire::LeagueChestType::GOLD));
  reply.ranking.push_back(Row(77, 2, Wire::LeagueChestType::CHEST_13));
  reply.ranking.push_back(Row(0, 3, Wire::LeagueChestType::NONE));
  league.SetLeaderboardData(reply);

  ASSERT_EQ(league.leaderBoard.rankList.size(), 3U);
  EXPECT_EQ(league.GetRewardByUserId(-4)->chestType, Shop::ChestType::Gold);
  const LeagueRankReward remote = league.GetRewardByUserId(77).value();
  EXPECT_EQ(remote.chestType, Shop::ChestType::Remote);
  EXPECT_EQ(remote.chestSkin, "chest_1-13");
  // The name keeps its first word and shortens the rest to initials, so Anna Maria Smith becomes
  // Anna M. S. The tier and the limits belong to the reply as a whole and are repeated in the
  // row's data.
  const LeagueLeaderboardData mine = league.leaderBoard.GetUserRankData(77, true).value();
  EXPECT_EQ(mine.name, "Anna M. S.");
  EXPECT_EQ(mine.bundleId, 2);
  EXPECT_EQ(mine.tierDownLimit, 26);
  EXPECT_EQ(mine.currentTier, LeagueTier::Silver);
  const LeagueLeaderBoardRankModel& nobody = league.leaderBoard.rankList[2];
  EXPECT_EQ(nobody.userId, 0);
  EXPECT_EQ(nobody.name, "");
  EXPECT_EQ(league.GetRankByUserIdFromList(99), 0);
  EXPECT_FALSE(league.GetRewardByUserId(99));

  // Both limits are inclusive, and the upper one stays at the reply's 10: rank 10 still moves up,
  // 11 stays, 26 moves down. A lower limit of 0 switches demotion off, so rank 30 stays. Rank 0
  // counts as up.
  for (const auto& [rank, down, transition] :
       std::vector<std::tuple<int, int, LeagueTransitionType>>{{0, 26, LeagueTransitionType::Up},
                                                               {10, 26, LeagueTransitionType::Up},
                                                               {11, 26, LeagueTransitionType::Same},
                                                               {26, 26, LeagueTransitionType::Down},
                                                               {30, 0, LeagueTransitionType::Same}}) {
    league.myRank = rank;
    league.leaderBoard.tierDownLimit = down;
    EXPECT_EQ(league.GetTransition(), transition) << rank << " of " << down;
  }
  league.Clear();
  EXPECT_EQ(league.leaderBoard.rankList.size(), 3U) << "the rows stay until the next reply";
  EXPECT_EQ(CupSprite(static_cast<LeagueTier>(9)), CupSprite(LeagueTier::Platinum));
}

}  // namespace
}  // namespace Kelvo::Lumora::League
