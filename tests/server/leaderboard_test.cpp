#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerStarsLeaderboard : public ServerTest {
 protected:
  ServerStarsLeaderboard() : _bearer(PlayerAt(30)) {}

  void SendStars(std::int64_t stars) {
    Ask<LeaderboardSyncV2ResponseT>("/leaderboard/sync/v2", LeaderboardSyncRequestT{.score = stars}, _bearer);
  }
  LeaderboardT Board(LeaderboardType type) {
    return *Ask<LeaderboardResponseT>("/leaderboard", LeaderboardRequestT{.type = type}, _bearer).leaderboard;
  }
  WeeklyLeaderboardUserStateResponseT State() {
    return Ask<WeeklyLeaderboardUserStateResponseT>("/leaderboard/weekly/user-state",
                                                    WeeklyLeaderboardUserStateRequestT(), _bearer);
  }
  LeaderboardClaimRewardResponseT Claim() {
    return Ask<LeaderboardClaimRewardResponseT>("/leaderboard/claim", LeaderboardClaimRewardRequestT(), _bearer);
  }

  std::string _bearer;
};

TEST_F(ServerStarsLeaderboard, ThreeBoardsRankThePlayerAmongTheBots) {
  SendStars(500);
  const LeaderboardT global = Board(LeaderboardType::GLOBAL);
  ASSERT_GE(global.ranking.size(), 100U) << "a long list to scroll";
  ASSERT_GE(global.player_index, 0);
  EXPECT_EQ(global.ranking[global.player_index]->score, 500);
  for (std::size_t place = 0; place < global.ranking.size(); ++place) {
    EXPECT_EQ(global.ranking[place]->rank, static_cast<std::int64_t>(place)) << "ranks count from 0";
    ASSERT_TRUE(global.ranking[place]->profile);
    if (place > 0) EXPECT_LE(global.ranking[place]->score, global.ranking[place - 1]->score);
  }
  const LeaderboardT local = Board(LeaderboardType::LOCAL);
  EXPECT_LT(local.ranking.size(), global.ranking.size()) << "only the player's country";
  EXPECT_GE(local.player_index, 0);

  const LeaderboardT weekly = Board(LeaderboardType::WEEKLY_EVENT);
  EXPECT_EQ(weekly.player_index, -1) << "no stars won this week yet";
  ASSERT_FALSE(weekly.ranking.empty());
  EXPECT_TRUE(weekly.ranking[0]->reward && weekly.ranking[0]->reward->chest) << "the week's best wins a chest";
  SendStars(540);
  const LeaderboardT played = Board(LeaderboardType::WEEKLY_EVENT);
  ASSERT_GE(played.player_index, 0);
  EXPECT_EQ(played.ranking[played.player_index]->score, 40) << "the stars won this week";
}

TEST_F(ServerStarsLeaderboard, AnEndedWeekPaysItsPlaceOnce) {
  const std::int64_t left = State().weekly_leaderboard_duration;
  EXPECT_GT(left, 0);
  EXPECT_EQ(State().weekly_leaderboard_state, LeaderboardState::NONE);
  EXPECT_TRUE(Claim().rewards.empty()) << "nothing waits";

  SendStars(100);
  SendStars(30000);
  Advance(std::chrono::seconds(left + 1));
  const WeeklyLeaderboardUserStateResponseT ended = State();
  EXPECT_EQ(ended.weekly_leaderboard_state, LeaderboardState::USER_WON_REWARD);
  EXPECT_EQ(ended.weekly_leaderboard_duration, 0);
  EXPECT_FALSE(Claim().rewards.empty());
  EXPECT_TRUE(Claim().rewards.empty()) << "paid once";
  EXPECT_EQ(State().weekly_leaderboard_state, LeaderboardState::NONE);
  EXPECT_GT(State().weekly_leaderboard_duration, 0) << "the next week runs";
}

TEST_F(ServerStarsLeaderboard, RefusesNegativeStarsAndUnknownBoards) {
  EXPECT_EQ(ErrorOf(Post("/leaderboard/sync/v2", LeaderboardSyncRequestT{.score = -5}, _bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Post("/leaderboard", LeaderboardRequestT{.type = LeaderboardType::NONE}, _bearer)), Invalid);
}

}  // namespace
}  // namespace Kelvo::Server
