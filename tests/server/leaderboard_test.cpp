/*
 * Checks the star leaderboards: the global, local and weekly boards, the weekly reward and its
 * claim, and the developers' call that fills a board. Tests send the player's total of stars and
 * read back a board or the week's state. The weekly score is the growth of that total, so a test
 * sends a first total as the starting point and a higher one to win stars. Advancing the clock
 * past the reported duration ends the week and makes its reward claimable.
 */
#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerStarsLeaderboard : public ServerTest {
 protected:
  ServerStarsLeaderboard() : _bearer(PlayerAt(30)) {}

  // Sends the player's whole count of stars, not the number just won.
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
  // A plain claim takes what is waiting; with repeat set, the server tells again what the last
  // claim paid, or nothing when there was none.
  LeaderboardClaimRewardResponseT Claim(bool repeat = false) {
    return Ask<LeaderboardClaimRewardResponseT>("/leaderboard/claim", LeaderboardClaimRewardRequestT{.repeat = repeat},
                                                _bearer);
  }
  // Returns the raw reply, since tests also send counts and boards that must be refused and call a
  // server that lacks this path.
  Reply Fill(LeaderboardType type, std::int64_t count) {
    return Post("/leaderboard/cheat", LeaderboardCheatFillRequestT{.type = type, .count = count, .max_point = 200},
                _bearer);
  }

  std::string _bearer;
};

TEST_F(ServerStarsLeaderboard, ThreeBoardsRankThePlayerAmongTheBots) {
  SendStars(500);
  const LeaderboardT global = Board(LeaderboardType::GLOBAL);
  ASSERT_GE(global.ranking.size(), 100U) << "a long list to scroll";
  // player_index is a position in the ranking, and -1 when the player is not on the board, so it
  // is checked before it is used as an index.
  ASSERT_GE(global.player_index, 0);
  EXPECT_EQ(global.ranking[global.player_index]->score, 500);
  for (std::size_t place = 0; place < global.ranking.size(); ++place) {
    EXPECT_EQ(global.ranking[place]->rank, static_cast<std::int64_t>(place)) << "ranks count from 0";
    ASSERT_TRUE(global.ranking[place]->profile);
    // Scores may be equal from one place to the next but must never rise; the first place has none
    // before it to compare with.
    if (place > 0) EXPECT_LE(global.ranking[place]->score, global.ranking[place - 1]->score);
  }
  const LeaderboardT local = Board(LeaderboardType::LOCAL);
  EXPECT_LT(local.ranking.size(), global.ranking.size()) << "only the player's country";
  EXPECT_GE(local.player_index, 0);

  const LeaderboardT weekly = Board(LeaderboardType::WEEKLY_EVENT);
  EXPECT_EQ(weekly.player_index, -1) << "no stars won this week yet";
  ASSERT_FALSE(weekly.ranking.empty());
  EXPECT_TRUE(weekly.ranking[0]->reward && weekly.ranking[0]->reward->chest) << "the week's best wins a chest";
  // The first total, 500, was the starting point, so the week counts 540 - 500 = 40.
  SendStars(540);
  const LeaderboardT played = Board(LeaderboardType::WEEKLY_EVENT);
  ASSERT_GE(played.player_index, 0);
  EXPECT_EQ(played.ranking[played.player_index]->score, 40) << "the stars won this week";
}

// The trophy opens the boards at any level: below the week's own level the running week shows as it stands, and the
// player's stars join it only from that level on.
TEST_F(ServerStarsLeaderboard, APlayerBelowTheWeeksLevelSeesTheWeekWithoutJoiningIt) {
  _bearer = PlayerAt(3);
  // Two totals, because the first alone would not join even a player of sufficient level; the 20
  // stars between them are what must stay off the board.
  SendStars(10);
  SendStars(30);
  EXPECT_GT(State().weekly_leaderboard_duration, 0) << "the week's time left";
  const LeaderboardT weekly = Board(LeaderboardType::WEEKLY_EVENT);
  EXPECT_FALSE(weekly.ranking.empty());
  EXPECT_EQ(weekly.player_index, -1);
}

TEST_F(ServerStarsLeaderboard, AnEndedWeekPaysItsPlaceOnce) {
  // Read while the week still runs, because the duration is 0 once the week has ended and waits
  // for its claim.
  const std::int64_t left = State().weekly_leaderboard_duration;
  EXPECT_GT(left, 0);
  EXPECT_EQ(State().weekly_leaderboard_state, LeaderboardState::NONE);
  EXPECT_TRUE(Claim().rewards.empty()) << "nothing waits";

  // The week's score is 30000 - 100 = 29900, and the test relies on it to reach a place that pays.
  SendStars(100);
  SendStars(30000);
  Advance(std::chrono::seconds(left + 1));
  const WeeklyLeaderboardUserStateResponseT ended = State();
  EXPECT_EQ(ended.weekly_leaderboard_state, LeaderboardState::USER_WON_REWARD);
  EXPECT_EQ(ended.weekly_leaderboard_duration, 0);
  // The claim also lets the next week begin: before it the state shows the ended week with no time
  // left, after it a new duration runs.
  const LeaderboardClaimRewardResponseT paid = Claim();
  EXPECT_FALSE(paid.rewards.empty());
  EXPECT_NE(paid.week_id, 0);
  const LeaderboardClaimRewardResponseT again = Claim();
  EXPECT_TRUE(again.rewards.empty()) << "paid once";
  // A week id of 0 goes with an empty answer and tells the game that no week was paid.
  EXPECT_EQ(again.week_id, 0);
  EXPECT_EQ(State().weekly_leaderboard_state, LeaderboardState::NONE);
  EXPECT_GT(State().weekly_leaderboard_duration, 0) << "the next week runs";

  // A game that lost the answer asks again, and hears the same week and rewards, which it pays only once.
  const LeaderboardClaimRewardResponseT repeated = Claim(/*repeat=*/true);
  EXPECT_EQ(repeated.week_id, paid.week_id);
  EXPECT_EQ(repeated.rewards.size(), paid.rewards.size());
}

TEST_F(ServerStarsLeaderboard, ARepeatBeforeAnyClaimPaysNothing) {
  const LeaderboardClaimRewardResponseT repeated = Claim(/*repeat=*/true);
  EXPECT_TRUE(repeated.rewards.empty());
  EXPECT_EQ(repeated.week_id, 0);
}

TEST_F(ServerStarsLeaderboard, TheDevelopersFillABoardWithMadeUpPlayers) {
  SendStars(500);
  // Counted after the stars were sent, so the player is already in the number and the filled board
  // must be larger by exactly the 300 asked for.
  const std::size_t before = Board(LeaderboardType::GLOBAL).ranking.size();
  const std::size_t local = Board(LeaderboardType::LOCAL).ranking.size();
  ASSERT_EQ(Fill(LeaderboardType::GLOBAL, 300).status, Http::Ok);
  const LeaderboardT filled = Board(LeaderboardType::GLOBAL);
  EXPECT_EQ(filled.ranking.size(), before + 300);
  ASSERT_GE(filled.player_index, 0);
  EXPECT_EQ(filled.ranking[filled.player_index]->score, 500) << "the player is still the player";
  EXPECT_EQ(Board(LeaderboardType::LOCAL).ranking.size(), local) << "one board only";
  // One value on each side of what is accepted: nobody at all, and 1001 players in one call.
  for (const std::int64_t count : {0, 1001}) {
    EXPECT_EQ(ErrorOf(Fill(LeaderboardType::WEEKLY_EVENT, count)), Invalid) << count;
  }
  EXPECT_EQ(ErrorOf(Fill(LeaderboardType::NONE, 10)), Invalid);

  // The setting must change before the restart, which brings up the server that is asked next. The
  // path is then unknown, so the test expects NotFound and not the Invalid of a bad request.
  _developerCalls = false;
  Restart();
  EXPECT_EQ(Fill(LeaderboardType::GLOBAL, 10).status, Http::NotFound) << "a production server has no such call";
}

TEST_F(ServerStarsLeaderboard, RefusesNegativeStarsAndUnknownBoards) {
  EXPECT_EQ(ErrorOf(Post("/leaderboard/sync/v2", LeaderboardSyncRequestT{.score = -5}, _bearer)), Invalid);
  EXPECT_EQ(ErrorOf(Post("/leaderboard", LeaderboardRequestT{.type = LeaderboardType::NONE}, _bearer)), Invalid);
}

}  // namespace
}  // namespace Kelvo::Server
