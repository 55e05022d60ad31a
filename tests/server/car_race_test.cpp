/*
 * Plays the car race through the server's calls as a game would: it joins, syncs scores, claims
 * the exit and reads the event's state back. One player's token, level and snapshot counter are
 * shared by the helpers, as is the race's event id. State() has to run before the first score is
 * posted, because it finds the id that PostScore sends. The cases go through a won race, a lost
 * one, bots moved on by a developers' call, and a claim looked at from a second device.
 */
#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

class ServerCarRace : public ServerTest {
 protected:
  // Takes the first car race listed, keeps its id in `eventId`, and asks for the state of that one
  // event, so the answer is at index 0. An empty `as` means the fixture's own player; another
  // token reads the event as that session sees it.
  UserCarRaceEventStateT State(const std::string& as = {}) {
    const std::string& who = as.empty() ? bearer : as;
    const auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), who);
    for (const auto& event : list.events) {
      if (event->event_type != EventType::CAR_RACE) continue;
      eventId = event->event_id;
      MultipleUserEventStateRequestT request;
      request.event_ids = {eventId};
      auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, who);
      return std::move(*states.event_state.at(0).AsUserCarRaceEventState());
    }
    throw std::runtime_error("no car race is listed");
  }

  // Gives the raw reply, so that a refused score can be checked with ErrorOf; Sync below decodes
  // an accepted one.
  Reply PostScore(int score) {
    return Post("/car-race/sync", CarRaceSyncRequestT{.car_race_event_id = eventId, .score = score}, bearer);
  }

  // Hides the base class's Sync, which sends a snapshot, so Win has to call that one by its
  // qualified name.
  CarRaceT Sync(int score) { return std::move(*Decode<CarRaceSyncResponseT>(PostScore(score)).state->race); }

  // The game's snapshot after so many more levels, won as fast as levels are.
  void Win(int levels) {
    // The clock moves before the snapshot is sent, so the time that the new levels need has passed
    // when the server sees them.
    Advance(levels * FastestLevel);
    level += levels;
    ServerTest::Sync(bearer, ++counter, level);
  }

  // `repeat` marks a claim as one sent before. For a race already claimed it decides between no
  // coins and the first answer again.
  CarRaceClaimExitResponseT Exit(CostType retry, bool repeat = false, const std::string& as = {}) {
    CarRaceClaimExitRequestT request;
    request.retry_cost_type = retry;
    request.repeat = repeat;
    return Ask<CarRaceClaimExitResponseT>("/car-race-exit", request, as.empty() ? bearer : as);
  }

  static int64_t Coins(const CarRaceClaimExitResponseT& reply) {
    int64_t coins = 0;
    for (const auto& item : reply.reward) {
      if (item->type == ItemType::COIN) coins += item->data.AsCoin()->amount;
    }
    return coins;
  }

  std::string bearer = PlayerAt(20);
  // Must equal the level given to PlayerAt, since Win counts on from it: Win(2) reports level 22.
  int level = 20;
  int counter = 1;
  int64_t eventId = 0;
};

TEST_F(ServerCarRace, AWonRacePaysItsRankOnceAndMovesToTheNextStage) {
  Post("/setup-profile", SetupUserProfileRequestT{.avatar_bundle_id = 1, .avatar_id = 3, .user_name = "Tama"}, bearer);
  EXPECT_EQ(State().stage, 0);
  const auto joined = Ask<CarRaceStartResponseT>("/car-race-join", CarRaceStartRequestT(), bearer);
  ASSERT_TRUE(joined.race);
  EXPECT_EQ(joined.race->racers.size(), 5u) << "the player and four bots";
  EXPECT_LE(joined.race->rank_rewards.size(), 3u);
  for (const auto& racer : joined.race->racers) {
    const UserProfileSlimT& profile = *racer->profile;
    // Bots have negative user ids, so the sign alone tells them from the player.
    if (profile.user_id < 0) EXPECT_FALSE(profile.name.empty());
    if (profile.user_id < 0) continue;
    ASSERT_TRUE(profile.avatar) << "the player's own racer shows the player's avatar";
    EXPECT_EQ(std::tuple(profile.name, profile.avatar->avatar_bundle_id, profile.avatar->avatar_id),
              std::tuple("Tama", 1, 3));
  }
  EXPECT_EQ(ErrorOf(Post("/car-race-join", CarRaceStartRequestT(), bearer)), Invalid) << "one race at a time";
  EXPECT_EQ(State().stage, 1);
  EXPECT_EQ(ErrorOf(Post("/car-race-exit", CarRaceClaimExitRequestT(), bearer)), Invalid) << "still running";

  // A point a level won since joining, one for the level just won, whose snapshot may come after, and one for each
  // practice level before a new blocker, which wins without moving the player on.
  constexpr int Practice = 21;
  // No level is won yet, so the most allowed is 0 + 1 + 21 = 22, and 23 is the first score
  // refused.
  for (const int unplayed : {2 + Practice, 30'000}) EXPECT_EQ(ErrorOf(PostScore(unplayed)), Invalid) << unplayed;
  EXPECT_EQ(Sync(1).state, RaceState::ACTIVE);
  Win(2);
  EXPECT_EQ(Sync(3).state, RaceState::ACTIVE);
  // A score below the last one sent is still answered, not refused.
  EXPECT_EQ(Sync(1).racers.size(), 5u) << "a score never goes back";
  // Levels won offline come with the snapshot that the game sends on connecting.
  Win(9);
  // Win(2) and Win(9) make eleven levels, and the one just won makes 12, which is within the
  // allowance.
  const CarRaceT finished = Sync(12);
  EXPECT_EQ(finished.state, RaceState::FINISH);
  EXPECT_EQ(finished.racer_state, RacerState::WIN);
  EXPECT_EQ(finished.racers.at(0)->profile->user_id > 0, true) << "first over the line";
  EXPECT_EQ(finished.racers.at(0)->score, finished.finish_score) << "the score stops at the finish";

  const auto paid = Exit(CostType::NONE);
  EXPECT_EQ(Coins(paid), 300);
  ASSERT_TRUE(paid.user_state);
  EXPECT_EQ(paid.user_state->stage, 2);
  EXPECT_EQ(paid.user_state->race->race_id, joined.race->race_id) << "until the next join";
  const auto repeated = Exit(CostType::NONE);
  EXPECT_EQ(Coins(repeated), 0) << "a repeated claim pays nothing: another device, or a game that forgot its claim";
  ASSERT_TRUE(repeated.user_state);
  EXPECT_TRUE(repeated.user_state->race->claimed);
  EXPECT_EQ(Coins(Exit(CostType::NONE, true)), 300) << "the game that lost the answer is answered as at first";
  // The phone's id token lets the tablet log in to the same account, so one player has two
  // devices.
  const std::string account = LogIn("phone").id_token;
  const std::string tablet = LogIn("tablet", account).token;
  EXPECT_EQ(Coins(Exit(CostType::NONE, true, tablet)), 0)
      << "another device's stale mark of a claim it sent is not paid the phone's claim";
  // Later helpers use `bearer` by default, so it has to hold the phone's new session from here on.
  bearer = LogIn("phone", account).token;
  EXPECT_EQ(Coins(Exit(CostType::NONE, true)), 300) << "the phone, in a new session, is answered as at first";
  Ask<CarRaceStartResponseT>("/car-race-join", CarRaceStartRequestT(), bearer);
  EXPECT_EQ(State().finish_score, 7);
}

TEST_F(ServerCarRace, ALostRaceKeepsItsStageOnlyWithARetryAndPaysNothing) {
  Ask<CarRaceStartResponseT>("/car-race-join", CarRaceStartRequestT(), bearer);
  // Called only for the event id, which Sync needs.
  State();
  // A day of bots driving on while the player stands still; the event has ended by then.
  Advance(23h);
  const CarRaceT lost = Sync(0);
  EXPECT_NE(lost.state, RaceState::ACTIVE);
  EXPECT_EQ(lost.racer_state, RacerState::LOSE);
  const auto retried = Exit(CostType::AD);
  EXPECT_EQ(Coins(retried), 0);
  EXPECT_EQ(retried.user_state->stage, 1);
  EXPECT_EQ(retried.user_state->ad_retry_count_for_stage, 0);
}

TEST_F(ServerCarRace, TheDevelopersMoveTheBotsOfARunningRaceOn) {
  const auto move = [&](int amount) { return Post("/car-race/cheat", CarRaceCheatRequestT{.amount = amount}, bearer); };
  State();
  EXPECT_EQ(ErrorOf(move(3)), Invalid) << "no race yet";
  Ask<CarRaceStartResponseT>("/car-race-join", CarRaceStartRequestT(), bearer);
  // Asked while a race runs, so that the amount is the only reason left to refuse.
  for (const int amount : {0, -1, 1001}) EXPECT_EQ(ErrorOf(move(amount)), Invalid) << amount;

  const CarRaceT before = Sync(1);
  ASSERT_EQ(move(2).status, Http::Ok);
  const CarRaceT after = Sync(1);
  EXPECT_EQ(after.state, RaceState::ACTIVE);
  for (const auto& racer : after.racers) {
    if (racer->profile->user_id > 0) {
      EXPECT_EQ(racer->score, 1) << "the player keeps their own score";
      continue;
    }
    // Matched by user id, not by position, since the order of the racers may change as scores do.
    const auto was = std::ranges::find_if(
        before.racers, [&](const auto& other) { return other->profile->user_id == racer->profile->user_id; });
    ASSERT_NE(was, before.racers.end());
    EXPECT_EQ(racer->score, (*was)->score + 2);
  }

  ASSERT_EQ(move(100).status, Http::Ok);
  const CarRaceT lost = Sync(1);
  EXPECT_EQ(lost.state, RaceState::FINISH) << "three bots over the line";
  EXPECT_EQ(lost.racer_state, RacerState::LOSE);
  EXPECT_EQ(lost.racers.at(0)->score, lost.finish_score);
  EXPECT_EQ(ErrorOf(move(1)), Invalid) << "a decided race";

  _developerCalls = false;
  Restart();
  // NotFound, where the decided race gave Invalid, shows that the call itself is gone and not just
  // refused.
  EXPECT_EQ(move(1).status, Http::NotFound) << "a production server has no such call";
}

TEST_F(ServerCarRace, ACoinRetryIsOwedOnlyByTheDeviceThatClaimedIt) {
  State();
  Ask<CarRaceStartResponseT>("/car-race-join", CarRaceStartRequestT(), bearer);
  // Puts the bots over the line at once, so the race is lost without moving the clock.
  ASSERT_EQ(Post("/car-race/cheat", CarRaceCheatRequestT{.amount = 100}, bearer).status, Http::Ok);
  ASSERT_EQ(Sync(0).racer_state, RacerState::LOSE);
  const auto retried = Exit(CostType::ITEM);
  ASSERT_TRUE(retried.user_state && retried.user_state->race);
  EXPECT_EQ(retried.user_state->race->claimed_retry, CostType::ITEM);

  const std::string account = LogIn("phone").id_token;
  const UserCarRaceEventStateT onTablet = State(LogIn("tablet", account).token);
  ASSERT_TRUE(onTablet.race);
  EXPECT_TRUE(onTablet.race->claimed);
  // Both devices see the race as claimed, but the kind of retry is told only to the phone, which
  // sent the claim.
  EXPECT_EQ(onTablet.race->claimed_retry, CostType::NONE) << "a tablet that remembers sending a claim owes nothing";
  EXPECT_EQ(State(LogIn("phone", account).token).race->claimed_retry, CostType::ITEM);
}

}  // namespace
}  // namespace Kelvo::Server
