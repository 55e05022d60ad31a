/*
 * Plays the knights challenge against a test server: a timed contest in which a player's won
 * levels score against a bot. A test starts matchmaking, opens and ends levels, advances the clock
 * past the deadline and claims the result. Calls that may be refused return the raw reply, while
 * the state is read afresh through the event list each time. The bot's score is not fixed, so
 * expected results are worked out from the scores that the server reports. Other tests limit how
 * many wins may score, and edit a stored challenge while the server is down.
 */
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/database.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerKnightsChallenge : public ServerTest {
 protected:
  // Makes two requests: the event list for the challenge's id, then the state under that id. It
  // throws when no challenge is listed, so a test fails there instead of reading an empty state.
  KnightsChallengeUserEventStateT State() {
    const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
    for (const auto& event : list.events) {
      if (event->event_type != EventType::KNIGHTS_CHALLENGE) continue;
      MultipleUserEventStateRequestT request;
      request.event_ids = {event->event_id};
      auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer);
      return std::move(*states.event_state.at(0).AsKnightsChallengeUserEventState());
    }
    throw std::runtime_error("no knights challenge is listed");
  }

  // Returns 0 when no challenge is listed, unlike State(), which throws.
  std::int64_t EventId() {
    const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
    for (const auto& event : list.events) {
      if (event->event_type == EventType::KNIGHTS_CHALLENGE) return event->event_id;
    }
    return 0;
  }

  Reply Matchmake() {
    StartMatchmakingRequestT request;
    request.type = MatchmakingType::KNIGHTS_CHALLENGE;
    return Post("/start-matchmaking", request, bearer);
  }

  Reply StartLevel(int level, int retryCount) {
    return Post("/knights-challenge/start-progress",
                KnightsChallengeStartProgressRequestT{.level = level, .retry_count = retryCount}, bearer);
  }

  Reply EndLevel(int level, int retryCount) {
    return Post("/knights-challenge/end-progress",
                KnightsChallengeEndProgressRequestT{.level = level, .retry_count = retryCount}, bearer);
  }

  // Claims as the fixture's player unless another token is given. The repeat flag marks a claim
  // that the game already sent and got no answer to; the server pays a plain second claim nothing,
  // but answers a repeat from the same device again.
  std::vector<std::unique_ptr<ItemT>> Claim(bool repeat = false, const std::string& as = {}) {
    return Ask<KnightsChallengeClaimRewardResponseT>(
               "/knights-challenge/claim", KnightsChallengeClaimRequestT{.repeat = repeat}, as.empty() ? bearer : as)
        .rewards;
  }

  // Tests replace this token to go on as another device or session of the same account, and all
  // the helpers follow it.
  std::string bearer = PlayerAt(40);
};

TEST_F(ServerKnightsChallenge, AChallengeScoresItsLevelsByTheirTriesAndIsDecidedAtItsDeadline) {
  EXPECT_EQ(State().state, KnightsChallengeVersusState::NONE);
  EXPECT_EQ(ErrorOf(StartLevel(40, 0)), Invalid) << "no challenge yet";
  ASSERT_EQ(Matchmake().status, 200);
  EXPECT_EQ(ErrorOf(Matchmake()), Invalid) << "one challenge at a time";
  const KnightsChallengeUserEventStateT started = State();
  EXPECT_EQ(started.state, KnightsChallengeVersusState::IN_PROGRESS);
  EXPECT_EQ(started.challenge_duration_seconds, 3600);
  EXPECT_TRUE(started.opened_here);
  ASSERT_TRUE(started.opponent);
  EXPECT_LT(started.opponent->user_id, 0) << "a bot of the roster";
  EXPECT_FALSE(started.opponent->name.empty());

  // The second start reports fewer tries than the first, as a game that forgot them would. The
  // higher count stays, so the win that follows scores 3 - 2 = 1 although it reports 0 tries
  // itself.
  EXPECT_EQ(Decode<KnightsChallengeStartProgressResponseT>(StartLevel(40, 2)).retry_count, 2);
  EXPECT_EQ(Decode<KnightsChallengeStartProgressResponseT>(StartLevel(40, 0)).retry_count, 2)
      << "the server keeps the level's tries";
  const auto won = Decode<KnightsChallengeEndProgressResponseT>(EndLevel(40, 0));
  ASSERT_TRUE(won.state);
  EXPECT_EQ(won.state->user_point, 1) << "the third try earns the last of 3, 2, 1";
  EXPECT_EQ(won.retry_count, 0);
  EXPECT_EQ(ErrorOf(EndLevel(40, 0)), Invalid) << "a level's win counts once";
  EXPECT_EQ(ErrorOf(EndLevel(41, 0)), Invalid) << "a level that was not started";
  StartLevel(41, 0);
  // A win without a retry earns 3, so the score goes from 1 to 4.
  EXPECT_EQ(Decode<KnightsChallengeEndProgressResponseT>(EndLevel(41, 0)).state->user_point, 4);
  StartLevel(42, 0);
  // Started with 0 tries and ended with 7: the higher count decides here too, and the last entry,
  // 1, makes it 5.
  EXPECT_EQ(Decode<KnightsChallengeEndProgressResponseT>(EndLevel(42, 7)).state->user_point, 5)
      << "tries beyond the list earn its last entry";
  // Level 43 is started so that the refusals below come from the retry count and not from a level
  // that was never opened. It also stays open until after the deadline, where its win is refused
  // for being late.
  StartLevel(43, 0);
  for (const int badRetry : {-1, 1001}) EXPECT_EQ(ErrorOf(EndLevel(43, badRetry)), Invalid) << badRetry;
  EXPECT_EQ(ErrorOf(EndLevel(0, 0)), Invalid);
  EXPECT_EQ(ErrorOf(Post("/knights-challenge/claim", KnightsChallengeClaimRequestT(), bearer)), Invalid)
      << "still running";

  // Half of the 3600 seconds have passed here; the two hours that follow end the challenge with
  // time to spare.
  Advance(30min);
  const int opponentMidway = State().opponent_point;
  Advance(2h);
  const KnightsChallengeUserEventStateT over = State();
  EXPECT_EQ(over.challenge_duration_seconds, 0);
  EXPECT_GE(over.opponent_point, opponentMidway) << "the bot scores on the server's clock";
  EXPECT_EQ(ErrorOf(EndLevel(43, 0)), Invalid) << "no points after the deadline";
  // The bot's score may differ, so the outcome is derived from the two scores instead of being
  // written down.
  const KnightsChallengeVersusState expected = over.user_point > over.opponent_point ? KnightsChallengeVersusState::WIN
                                               : over.user_point == over.opponent_point
                                                   ? KnightsChallengeVersusState::TIE
                                                   : KnightsChallengeVersusState::LOSE;
  EXPECT_EQ(over.state, expected);

  const auto rewards = Claim();
  // A win pays two rewards, a tie one and a loss none.
  const std::size_t expectedRewards = expected == KnightsChallengeVersusState::WIN   ? 2
                                      : expected == KnightsChallengeVersusState::TIE ? 1
                                                                                     : 0;
  EXPECT_EQ(rewards.size(), expectedRewards);
  // This state was read before the claim, so it still shows the result as unclaimed.
  EXPECT_FALSE(over.claimed);
  EXPECT_TRUE(Claim().empty()) << "a repeated claim pays nothing: another device, or a game that forgot its claim";
  EXPECT_EQ(Claim(true).size(), expectedRewards) << "the game that lost the answer is answered as at first";
  // The phone's id token lets the tablet log in to the same account: one player, two devices. The
  // answer to a repeat belongs to the device that claimed, not to the account.
  const std::string account = LogIn("phone").id_token;
  const std::string tablet = LogIn("tablet", account).token;
  EXPECT_TRUE(Claim(true, tablet).empty()) << "another device's stale mark of a claim it sent is not paid the phone's";
  bearer = tablet;
  EXPECT_FALSE(State().opened_here) << "the phone's search began it, and paid its entrance";
  bearer = LogIn("phone", account).token;
  EXPECT_EQ(Claim(true).size(), expectedRewards) << "the phone, in a new session, is answered as at first";
  EXPECT_EQ(State().challenge_id, over.challenge_id) << "the result stays until the next challenge";
  EXPECT_TRUE(State().claimed);
  ASSERT_EQ(Matchmake().status, 200);
  EXPECT_NE(State().challenge_id, over.challenge_id);
  EXPECT_EQ(State().user_point, 0);
}

// A level scores once for each time that it is won, and the server knows how many levels the player has won since
// joining: by the stored level, with the one just won and the practice levels, which win without moving the player on.
TEST_F(ServerKnightsChallenge, ScoresNoMoreLevelsThanThePlayerHasWonSinceJoining) {
  // The limits come from the tables that the server itself reads, so the test holds when those
  // numbers change.
  const auto configuration = nlohmann::json::parse(std::ifstream(Options().tablesFolder / "configuration.json"));
  const int maxLevel = configuration.at("max_level");
  const int practice = configuration.at("practice_levels");
  ASSERT_EQ(Matchmake().status, 200);
  // The highest level that can be started is one above max_level. Two above it is refused, and so
  // is the largest int, where adding to the level would overflow.
  for (const int level : {0, -1, maxLevel + 2, std::numeric_limits<int>::max()}) {
    EXPECT_EQ(ErrorOf(StartLevel(level, 0)), Invalid) << level;
  }
  for (const int level : {1, maxLevel + 1}) EXPECT_EQ(StartLevel(level, 0).status, Http::Ok) << level;

  int scored = 0;
  // Starting level 40 again opens it for another win, so the loop can try to score the same level
  // over and over. It tries four times more than the 1 + practice wins that may count.
  for (int repeat = 0; repeat < practice + 5; ++repeat) {
    StartLevel(40, 0);
    if (EndLevel(40, 0).status == Http::Ok) ++scored;
  }
  EXPECT_EQ(scored, 1 + practice);
  // Each start reports no retries, so each win that counted is worth the full 3 points.
  EXPECT_EQ(State().user_point, 3 * scored);
  Advance(FastestLevel);
  // Moving the stored level from 40 to 41 allows exactly one more win, 2 + practice in all. Level
  // 41 uses it up, and level 42 is refused.
  Sync(bearer, 2, 41);
  StartLevel(41, 0);
  EXPECT_EQ(EndLevel(41, 0).status, Http::Ok) << "a level won since";
  StartLevel(42, 0);
  EXPECT_EQ(ErrorOf(EndLevel(42, 0)), Invalid) << "its snapshot has not come";
}

// A snapshot that falls before the challenge begins, and one that climbs back after, win it nothing.
TEST_F(ServerKnightsChallenge, TheClimbBackFromAFallScoresNothing) {
  // The player falls from 40 to 35, joins, and climbs back to 40. Counted from 35, the climb would
  // allow 6 + practice wins and every try of the loop would score; the limit must stay at 1 +
  // practice.
  Sync(bearer, 2, 35);
  ASSERT_EQ(Matchmake().status, 200);
  Sync(bearer, 3, 40);
  const int practice =
      nlohmann::json::parse(std::ifstream(Options().tablesFolder / "configuration.json")).at("practice_levels");
  int scored = 0;
  for (int repeat = 0; repeat < practice + 5; ++repeat) {
    StartLevel(40, 0);
    if (EndLevel(40, 0).status == Http::Ok) ++scored;
  }
  EXPECT_EQ(scored, 1 + practice);
}

// A challenge stored before the server counted its levels goes on, counting the player's every level.
TEST_F(ServerKnightsChallenge, AChallengeStoredWithoutItsLevelAtJoiningPlaysOn) {
  ASSERT_EQ(Matchmake().status, 200);
  StartLevel(40, 1);
  // The server is stopped before its database is opened here, and the inner scope closes the
  // database again before the restart, so the two never hold the file together.
  _server.reset();
  {
    Database database(_folder.Path() / "data/server.sqlite");
    const Row row = database.First("SELECT player, event, challenge FROM knights_challenges").value();
    nlohmann::json challenge = nlohmann::json::parse(row.Text(2));
    // Erasing a key returns how many were removed, so a sum of 2 proves that both fields were
    // stored and that the row now really lacks them.
    ASSERT_EQ(challenge.erase("joined_at_level") + challenge.erase("levels_scored"), 2u);
    database.Run("UPDATE knights_challenges SET challenge = ? WHERE player = ? AND event = ?",
                 {challenge.dump(), row.Integer(0), row.Integer(1)});
  }
  Restart();
  EXPECT_EQ(State().state, KnightsChallengeVersusState::IN_PROGRESS);
  // The level's start was stored as well and outlives the restart: a win on the second try earns
  // 2.
  EXPECT_EQ(Decode<KnightsChallengeEndProgressResponseT>(EndLevel(40, 1)).state->user_point, 2);
}

TEST_F(ServerKnightsChallenge, AnIdlePlayerLosesToAScoringBotAndIsPaidNothing) {
  ASSERT_EQ(Matchmake().status, 200);
  Advance(2h);
  const KnightsChallengeUserEventStateT over = State();
  EXPECT_EQ(over.user_point, 0);
  // A bot without points would tie with the idle player, and a tie pays one reward, so both
  // endings are allowed for.
  EXPECT_EQ(over.state, over.opponent_point > 0 ? KnightsChallengeVersusState::LOSE : KnightsChallengeVersusState::TIE);
  EXPECT_EQ(Claim().size(), over.opponent_point > 0 ? 0u : 1u);
}

TEST_F(ServerKnightsChallenge, AChallengeEndsWithItsEventAndItsResultWaitsForTheClaim) {
  // This leaves half an hour of the event, less than the hour that a challenge lasts, so the
  // challenge gets 1800 seconds instead of 3600.
  Advance(23h + 30min);
  ASSERT_EQ(Matchmake().status, 200);
  EXPECT_EQ(State().challenge_duration_seconds, 1800) << "cut short by the event's end";
  const std::int64_t round = EventId();
  Advance(3h);
  EXPECT_EQ(EventId(), round) << "listed after the event, until claimed";
  // The player scored nothing, but the bot's points decide between a loss and a tie, so the test
  // asks just that the challenge is over.
  EXPECT_NE(State().state, KnightsChallengeVersusState::IN_PROGRESS);
  Claim();
  EXPECT_NE(EventId(), round) << "then the next round";
  EXPECT_EQ(State().state, KnightsChallengeVersusState::NONE);
}

}  // namespace
}  // namespace Kelvo::Server
