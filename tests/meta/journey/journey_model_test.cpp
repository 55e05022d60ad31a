/*
 * Drives the journey's model with made-up seasons and player states and checks what it reports
 * about steps, rewards, the gold chest, the season's end and the progress bar. A test gives the
 * model the season's event and config first, then the player's state, and after that plays wins or
 * moves the clock. A list such as {1, 3, 2} holds the points that each step needs, counted from
 * index 0, so a player at step 1 is working on the 3.
 */
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/model/journey_progress_model.h"
#include "tests/meta/journey/journey_season.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Journey {
namespace {

using namespace std::chrono_literals;
using Testing::Season;

class JourneyModelTest : public Kelvo::Testing::RuntimeTest {
 protected:
  // Runs inside the initializer of the model member below, so the bindings are in place and the
  // scope is built before the model is resolved from it.
  static Scope& Built(Scope& scope) {
    scope.Bind<Player::TimeModel>();
    scope.Bind<JourneyMainModel>();
    scope.Build();
    return scope;
  }

  // The state goes in after the config because it is read against it: whether step 3 means a
  // finished road depends on how many steps the config has.
  void Start(const Season& season, const Wire::JourneyUserEventStateT& state) {
    model.Update(season.event, season.config);
    model.UpdateUserState(&state);
  }

  // The hub fetches nothing while a level or the journey's scene is open; the clock goes on.
  void Pass(std::chrono::seconds time) {
    runtime.GetWallClock().Advance(time);
    scope.Resolve<Player::TimeModel>().UpdateTime();
  }

  // Plays the wins one at a time, a point each, and gathers the steps that the callback names as
  // completed. The 50 is the player's level, which counts once a season sets a minimum level.
  std::vector<int> WinLevels(int count) {
    std::vector<int> passed;
    for (int level = 0; level < count; ++level) {
      model.TryToIncreaseCurrentStepProgress(50, [&](int step) { passed.push_back(step); });
    }
    return passed;
  }

  JourneyMainModel& model = Built(scope).Resolve<JourneyMainModel>();
};

TEST_F(JourneyModelTest, AStepCompletesOnItsLastPointAndPaysTheGoldTrackOnlyToAPassHolder) {
  for (const auto ticket : {Wire::JourneyRoadTicketType::NONE, Wire::JourneyRoadTicketType::GOLD}) {
    // Step 1 needs 3 points. Two wins leave it at 2 of 3 with nothing completed; the third reports
    // step 1 and moves the player to step 2 with 0 of its 2 points.
    Start(Season(3600, {1, 3, 2}), Season::State(1, 0, ticket));
    EXPECT_TRUE(WinLevels(2).empty());
    EXPECT_EQ(std::pair(model.CurrentStep(), model.CurrentStepProgress()), std::pair(1, 2));
    EXPECT_EQ(WinLevels(1), std::vector<int>{1});
    EXPECT_EQ(std::pair(model.CurrentStep(), model.CurrentStepProgress()), std::pair(2, 0));
    // Reaching step 2 frees the rewards at index 1 of the road: free ids count from 1, which gives
    // 2, and gold ids from 100, which gives 101 and needs the pass.
    const std::vector<int> waiting =
        ticket == Wire::JourneyRoadTicketType::NONE ? std::vector<int>{2} : std::vector<int>{2, 101};
    EXPECT_EQ(model.UserStateModel().waitingClaimRewardIds, waiting);
    EXPECT_EQ(model.IconModel().claimableRewardCount, static_cast<int>(waiting.size()));
    EXPECT_EQ(std::pair(model.IconModel().currentProgress, model.IconModel().currentProgressTarget), std::pair(0, 2));
  }
}

TEST_F(JourneyModelTest, AStepBelowTheRoadsFirstIsLeftOffTheRoad) {
  Season season(3600, {1, 3, 2});
  season.config.steps[1]->step_index = -1;
  Start(season, Season::State(1, 0));
  EXPECT_EQ(model.ProgressModel().steps.size(), 2u);
}

TEST_F(JourneyModelTest, AStateOfARoadWithoutThatStepRestsOnNoPoints) {
  for (const int step : {6, -1}) {
    Start(Season(3600, {}), Season::State(step, 0));
    EXPECT_EQ(model.ProgressModel().finishPoints, 0) << step;
  }
}

TEST_F(JourneyModelTest, PointsAfterTheLastStepFillTheGoldChestOfAPassHolderUntilItIsClaimed) {
  Start(Season(3600, {1, 3, 2}), Season::State(3, 0, Wire::JourneyRoadTicketType::GOLD));
  ASSERT_TRUE(model.UserStateModel().finished);
  WinLevels(25);
  EXPECT_EQ(model.GoldChestModel().GetCollectableCoinCount(), 100) << "2 x 50 for 25 points, 10 a chest";
  EXPECT_TRUE(model.ShouldClaimGoldChest());
  EXPECT_TRUE(model.HasClaimableRewards());
  model.MarkRewardAsClaimed(GoldChestId);
  EXPECT_FALSE(model.ShouldClaimGoldChest());

  Start(Season(3600, {1, 3, 2}), Season::State(3, 25));
  EXPECT_FALSE(model.ShouldClaimGoldChest()) << "no pass, no chest";
}

// What a server may send that no chest can hold: no points, a threshold below one, or a count past the purse's range.
TEST(JourneyGoldChestTest, PointsOrAThresholdBelowOneFillNoChestAndTheCoinsStopAtTheirLimit) {
  constexpr int Most = std::numeric_limits<int>::max();
  struct Case {
    int points;
    int threshold;
    std::int64_t coinsAChest;
    int coins;
  };
  // 25 points at 10 a chest fill two chests, and 2 x 50 is 100. The pair -20 and -10 would divide
  // to a positive 2, and the smallest int divided by -1 overflows, so the signs matter before the
  // division. Most / 2 is 1073741823, which times 3 is 3221225469 and past an int; the largest
  // 64-bit factor overflows even a 64-bit product, so limiting the result after a plain
  // multiplication is not enough.
  for (const Case& c :
       {Case{25, 10, 50, 100}, Case{std::numeric_limits<int>::min(), -1, 1, 0}, Case{-20, -10, 50, 0},
        Case{25, 0, 50, 0}, Case{Most, 1, std::numeric_limits<std::int64_t>::max(), Most}, Case{Most, 2, 3, Most}}) {
    const JourneyGoldChestModel chest{
        .eligible = true, .starMultiplier = c.threshold, .multiplier = c.coinsAChest, .currentPoints = c.points};
    EXPECT_EQ(chest.GetCollectableCoinCount(), c.coins) << c.points << " points, a chest every " << c.threshold;
  }
}

TEST_F(JourneyModelTest, TheSeasonEndsWhenItsRecordSaidThoughTheHubHasFetchedNothingSince) {
  const Season season(100, {1, 3, 2});
  Start(season, Season::State(1, 0));
  const DateTime end = model.EndDate();
  // Puts the clock 50 seconds past the end of a 100-second season. The reply that follows must not
  // count the season's length anew from its own arrival.
  Pass(150s);
  // A sync reply arrives while the hub is paused.
  const Wire::JourneyUserEventStateT reply = Season::State(1, 1);
  model.UpdateUserState(&reply);
  EXPECT_EQ(model.EndDate(), end);
  EXPECT_FALSE(model.EventActive());
  EXPECT_TRUE(model.IsEventExpired());
  EXPECT_TRUE(model.ShouldFinalizeEvent());
}

TEST_F(JourneyModelTest, ANewSeasonsStateAppliedAfterAResetRunsUntilTheRecordsEnd) {
  const Season season(3600, {1, 3, 2});
  // Update is called once and not again after Reset, so the end that keeps the event active has to
  // outlive the reset.
  model.Update(season.event, season.config);
  model.Reset();
  const Wire::JourneyUserEventStateT fresh = Season::State(1, 0);
  model.UpdateUserState(&fresh);
  EXPECT_TRUE(model.EventActive());
  EXPECT_FALSE(model.ShouldFinalizeEvent());
}

TEST_F(JourneyModelTest, TheSeasonsStateFollowsItsTimeAndWhatIsLeftToClaim) {
  struct Case {
    std::int64_t secondsLeft;
    bool hasWaitingReward;
    JourneyEventState state;
    bool expired;
  };
  // Expiry comes slightly before the end: with 2 seconds left the state is still Active while
  // IsEventExpired already answers true. A waiting reward keeps the event active for the player
  // even at 0 seconds.
  for (const Case& each : {Case{0, false, JourneyEventState::NotActive, true},
                           {0, true, JourneyEventState::FinishedButWaitingRewardClaim, true},
                           {2, false, JourneyEventState::Active, true},
                           {3, false, JourneyEventState::Active, false}}) {
    Wire::JourneyUserEventStateT state = Season::State(2, 0);
    if (each.hasWaitingReward) state.claimable_reward_ids = {2};
    Start(Season(each.secondsLeft, {1, 3, 2}), state);
    EXPECT_EQ(model.EventState(), each.state) << each.secondsLeft;
    EXPECT_EQ(model.IsEventExpired(), each.expired) << each.secondsLeft;
    EXPECT_EQ(model.IsEventActiveForMe(), each.hasWaitingReward || !each.expired) << each.secondsLeft;
  }
}

TEST_F(JourneyModelTest, TheBarFillsEveryStepPassedSinceItLastRested) {
  Start(Season(3600, {1, 2, 2, 3, 2, 2, 4}), Season::State(3, 0));
  ASSERT_EQ(model.ProgressModel().step, 3);
  // The wins fill the 3 points of step 3 and the 2 of step 4, and leave 1 of 2 at step 5, hence
  // three segments with the targets 3, 2 and 1.
  WinLevels(3 + 2 + 1);
  const auto& segments = model.ProgressModel().updatedStepsData;
  ASSERT_EQ(segments.size(), 3u);
  for (std::size_t index = 0; index < segments.size(); ++index) {
    EXPECT_EQ(segments[index].step, static_cast<int>(3 + index));
    EXPECT_TRUE(segments[index].newStep) << index;
  }
  EXPECT_EQ(std::tuple(segments[0].targetPoints, segments[1].targetPoints, segments[2].targetPoints),
            std::tuple(3, 2, 1));
  // Moves the bar's resting place up to the player's step. The segments are a reference into the
  // model, so they are read before this call.
  model.UpdateLastProgress();
  EXPECT_EQ(model.ProgressModel().step, 5);

  Season next(3600, {1, 2, 2});
  next.event.event_id += 1;
  Start(next, Season::State(3, 0));
  EXPECT_EQ(std::tuple(model.ProgressModel().step, model.ProgressModel().points, model.ProgressModel().finishPoints),
            std::tuple(2, 2, 2))
      << "a finished road rests full on its step before the last";
}

TEST_F(JourneyModelTest, APlayerBelowThePreviewLevelGainsNothing) {
  Season season(3600, {1, 3});
  season.event.event_preview_config = std::make_unique<Wire::EventPreviewConfigT>();
  season.event.event_preview_config->minimum_level = 60;
  Start(season, Season::State(1, 0));
  WinLevels(2);
  EXPECT_EQ(model.CurrentStepProgress(), 0);
  EXPECT_TRUE(model.IsPreview(59));
  EXPECT_FALSE(model.IsPreview(60));
}

}  // namespace
}  // namespace Kelvo::Lumora::Journey
