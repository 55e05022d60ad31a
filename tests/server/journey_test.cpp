/*
 * Drives the journey season calls of a test server and checks what the player is answered. The
 * fixture remembers one season's id: progress and claims are synced under that remembered id,
 * while reads ask for whichever season is listed at that moment. Purchases go through the general
 * payment call and show up in the next read of the state. Tests end a season by advancing the
 * clock by the seconds left, a shared value that a listing refreshes, so the season must be listed
 * before that value is used.
 */
#include <algorithm>

#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;
using namespace std::chrono_literals;

// Two weeks. The year's walk below reads 27 seasons this far apart, the last one 364 days after
// the first, which is enough to come round to the first name again.
constexpr auto SeasonLength = 336h;

class ServerJourney : public ServerTest {
 protected:
  // Finds the first journey in the event list and moves its config out of the answer. As a side
  // effect it stores the time left in secondsLeft; when no journey is listed it returns nullopt
  // and leaves secondsLeft as it was.
  std::optional<JourneyEventConfigT> Season() {
    auto list = Ask<ListEventResponseT>("/list-events", ListEventRequestT(), bearer);
    for (auto& event : list.events) {
      if (event->event_type != EventType::JOURNEY) continue;
      secondsLeft = event->event_duration_seconds;
      return std::move(*event->config.AsJourneyEventConfig());
    }
    return std::nullopt;
  }

  // Reads the state of the season listed now, not of eventId, so after a change of season it
  // answers for the new one. It needs a listed season, since the optional is not checked, and it
  // refreshes secondsLeft through Season().
  JourneyUserEventStateT Listed() {
    MultipleUserEventStateRequestT request;
    request.event_ids = {Season()->event_id};
    auto states = Ask<MultipleUserEventStateResponseT>("/multiple-user-event-state", request, bearer);
    return std::move(*states.event_state.at(0).AsJourneyUserEventState());
  }

  // Sends the raw request, for tests that expect a refusal. The season named is the eventId
  // member, so a test aims at another season by changing that member.
  Reply PostSync(int step, int points, std::vector<int> claimed = {}, bool finalized = false) {
    return Post("/journey/user/sync",
                JourneySyncRequestT{.event_id = eventId,
                                    .step = step,
                                    .points = points,
                                    .claimed_reward_ids = std::move(claimed),
                                    .finalized = finalized},
                bearer);
  }

  JourneyUserEventStateT Sync(int step, int points, std::vector<int> claimed = {}, bool finalized = false) {
    return std::move(
        *Decode<JourneyUserStateResponseT>(PostSync(step, points, std::move(claimed), finalized)).user_state);
  }

  // Pays for a product. The doubled braces are fmt's escape, so the payload reads {"productId":
  // "journey_gold_pm"} for the gold pass. A season of 0 names none; repeating a transaction id
  // plays a receipt that is sent twice.
  void Buy(const std::string& transaction, const std::string& product, std::int64_t season = 0) {
    Ask<ProcessPaymentResponseT>("/payment",
                                 ProcessPaymentRequestT{.transaction_id = transaction,
                                                        .payload = fmt::format(R"({{"productId": "{}"}})", product),
                                                        .offer_id = season},
                                 bearer);
  }

  // The order of these three members matters: eventId's initializer calls Season(), which needs
  // bearer. The 0 of secondsLeft is set after that call and replaces what it stored, so a test
  // must call Season() or Listed() before it reads secondsLeft.
  std::string bearer = PlayerAt(20);
  std::int64_t eventId = Season()->event_id;
  std::int64_t secondsLeft = 0;
};

TEST_F(ServerJourney, ASeasonIsARoadOfTwoTracksNamedByItsStartDate) {
  const JourneyEventConfigT season = *Season();
  ASSERT_GE(season.steps.size(), 2u);
  std::vector<int> ids;
  for (std::size_t index = 0; index < season.steps.size(); ++index) {
    const JourneyRoadStepT& step = *season.steps[index];
    EXPECT_EQ(step.step_index, static_cast<int>(index));
    EXPECT_GT(step.points, 0);
    EXPECT_LT(step.step_reward_free->reward_id, 100);
    EXPECT_GT(step.step_reward_gold->reward_id, 99) << "analytics tells the gold track by its ids";
    ids.push_back(step.step_reward_free->reward_id);
    ids.push_back(step.step_reward_gold->reward_id);
  }
  EXPECT_TRUE(season.steps[0]->step_reward_free->rewards.empty()) << "the road's starting cell";
  // Sorting puts equal ids side by side, so adjacent_find would meet any id used twice, within a
  // track or across the two.
  std::ranges::sort(ids);
  EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());
  EXPECT_EQ(season.gold_chest_reward->reward_id, -1);
  EXPECT_EQ(season.skus, (std::vector<std::string>{"journey_ultimate_pm", "journey_gold_pm"}));
  EXPECT_EQ(season.gold_path_bonus_type, JourneyGoldPassBonusType::LIFE_CAPACITY);
  EXPECT_EQ(season.gold_path_bonus_data.AsJourneyBonusExtraLifeCapacity()->extra_capacity, 3);

  // The test's clock begins in January 2027; the seasons of one year.
  std::vector<std::string> names;
  for (int round = 0; round < 27; ++round) {
    const std::string name = Season()->season_name;
    // Neighbouring rounds with the same name count once, while a name that returns later is added
    // again; this is why Winter stands at both ends of the expected list.
    if (names.empty() || names.back() != name) names.push_back(name);
    Advance(SeasonLength);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Winter", "Spring", "Summer", "Fall", "Winter"}));
}

TEST_F(ServerJourney, TheServerKeepsTheFurthestProgressAndWorksOutWhatIsLeftToClaim) {
  const JourneyUserEventStateT fresh = Listed();
  EXPECT_EQ(std::tuple(fresh.current_step, fresh.current_points, fresh.finished), std::tuple(1, 0, false));
  EXPECT_TRUE(fresh.claimable_reward_ids.empty());

  // Being on step 3 means that steps 1 and 2 are passed. Step 1 holds rewards 2 (free) and 101
  // (gold), step 2 holds 3 and 102; without a pass just 2 and 3 can be claimed.
  JourneyUserEventStateT state = Sync(3, 1);
  EXPECT_EQ(state.claimable_reward_ids, (std::vector<int>{2, 3})) << "the free rewards of steps 1 and 2, no gold";
  EXPECT_EQ(Sync(3, 1, {2}).claimable_reward_ids, (std::vector<int>{3}));

  state = Sync(2, 0);
  EXPECT_EQ(std::tuple(state.current_step, state.current_points), std::tuple(3, 1)) << "an older sync undoes nothing";
  EXPECT_EQ(state.claimed_reward_ids, (std::vector<int>{2})) << "a claim stays made";

  // In order: a gold reward without a pass, a free reward not reached yet, the gold chest, step 0,
  // too many points for step 3, step 17, and negative points. The braces send all seven requests
  // before the loop compares the first, so the read after it sees the state that they left
  // together.
  for (const Outcome refused :
       {ErrorOf(PostSync(3, 1, {102})), ErrorOf(PostSync(3, 1, {4})), ErrorOf(PostSync(3, 1, {-1})),
        ErrorOf(PostSync(0, 0)), ErrorOf(PostSync(3, 99)), ErrorOf(PostSync(17, 0)), ErrorOf(PostSync(3, -1))}) {
    EXPECT_EQ(refused, Invalid);
  }
  EXPECT_EQ(Listed().current_step, 3) << "nothing of a refused sync is kept";
  eventId += 1;
  EXPECT_EQ(ErrorOf(PostSync(3, 1)), Invalid) << "another season";
}

TEST_F(ServerJourney, APaidPassOpensTheGoldTrackAndTheUltimatePassSkipsStepsOnce) {
  // Reward 2 is claimed before the pass is bought, so it must be missing from the list that the
  // gold track adds to.
  Sync(3, 1, {2});
  Buy("t1", "journey_gold_pm");
  JourneyUserEventStateT state = Listed();
  EXPECT_EQ(state.ticket, JourneyRoadTicketType::GOLD);
  EXPECT_EQ(state.claimable_reward_ids, (std::vector<int>{101, 3, 102})) << "the gold of the steps passed before";

  // The skip leads from step 3 with 1 point to step 8 with 0 points: five steps on, and the points
  // start over.
  Buy("t2", "journey_ultimate_pm");
  state = Listed();
  EXPECT_EQ(std::tuple(state.ticket, state.current_step, state.current_points),
            std::tuple(JourneyRoadTicketType::ULTIMATE, 8, 0));
  // Two kinds of repeat: the same transaction sent again, then a new transaction for a pass
  // already owned. Neither may add another five steps.
  Buy("t2", "journey_ultimate_pm");
  Buy("t3", "journey_ultimate_pm");
  EXPECT_EQ(Listed().current_step, 8) << "the skip is paid once";

  // Step indexes start at 0, so the number of steps is one more than the last index: the place
  // after the whole road, where points and the claim of -1 belong to the chest.
  const int last = static_cast<int>(Season()->steps.size());
  state = Sync(last, 25);
  EXPECT_EQ(state.current_points, 25) << "points after the last step fill the gold chest";
  EXPECT_EQ(Sync(last, 25, {-1}).claimed_reward_ids.back(), -1);
}

TEST_F(ServerJourney, AnEndedSeasonWaitsForItsClaimsAndClosesWhenAskedWithNothingLeft) {
  Sync(2, 0, {}, true);
  EXPECT_FALSE(Listed().finished) << "a running season is not closed";
  Buy("t1", "journey_gold_pm");

  // secondsLeft is fresh here because Listed() has just read the season; one second more puts the
  // clock past its end.
  Advance(std::chrono::seconds(secondsLeft) + 1s);
  ASSERT_TRUE(Season()) << "kept until its rewards are claimed";
  EXPECT_EQ(secondsLeft, 0);
  JourneyUserEventStateT state = Sync(2, 0, {}, true);
  EXPECT_FALSE(state.finished);
  EXPECT_EQ(state.claimable_reward_ids, (std::vector<int>{2, 101}));

  // Claiming 2 and 101 in the finalized sync itself leaves nothing open, so this one request both
  // claims and closes.
  state = Sync(2, 0, {2, 101}, true);
  EXPECT_TRUE(state.finished);
  EXPECT_TRUE(Sync(2, 0, {}, true).finished) << "asked again, it answers the same";
  Advance(1h);
  const std::optional<JourneyEventConfigT> next = Season();
  ASSERT_TRUE(next);
  EXPECT_NE(next->event_id, eventId);
}

// A receipt that reaches the server after its season's end, from a kill or a lost answer, is for the season it names.
TEST_F(ServerJourney, APassPaidAfterItsSeasonEndedOpensThatSeasonsGoldTrackOnce) {
  Sync(3, 1, {2});
  // Called just for its side effect: no listing has set secondsLeft since the fixture's
  // initializers ran.
  Season();
  Advance(std::chrono::seconds(secondsLeft) + 1s);
  Buy("t1", "journey_gold_pm");
  // The id before the remembered one stands for a season that is not listed.
  Buy("t2", "journey_gold_pm", eventId - 1);
  EXPECT_EQ(Listed().ticket, JourneyRoadTicketType::NONE) << "one naming no season, or a season not listed, opens none";

  Buy("t3", "journey_gold_pm", eventId);
  JourneyUserEventStateT state = Listed();
  EXPECT_EQ(std::tuple(state.event_id, state.ticket), std::tuple(eventId, JourneyRoadTicketType::GOLD));
  EXPECT_EQ(state.claimable_reward_ids, (std::vector<int>{101, 3, 102}));
  Buy("t4", "journey_ultimate_pm", eventId);
  Buy("t4", "journey_ultimate_pm", eventId);
  Buy("t5", "journey_ultimate_pm", eventId);
  state = Listed();
  EXPECT_EQ(std::tuple(state.ticket, state.current_step), std::tuple(JourneyRoadTicketType::ULTIMATE, 8))
      << "the skip is paid once";

  // Adds what is still claimable to what was claimed already, so that the finalized sync leaves
  // nothing open and the season can close.
  state.claimed_reward_ids.insert(state.claimed_reward_ids.end(), state.claimable_reward_ids.begin(),
                                  state.claimable_reward_ids.end());
  EXPECT_TRUE(Sync(8, 0, state.claimed_reward_ids, true).finished);
  Advance(1h);
  const std::int64_t next = Season()->event_id;
  ASSERT_NE(next, eventId);
  Buy("t6", "journey_gold_pm", eventId);
  eventId = next;
  EXPECT_EQ(Listed().ticket, JourneyRoadTicketType::NONE) << "a closed season's pass reaches no other season";
}

}  // namespace
}  // namespace Kelvo::Server
