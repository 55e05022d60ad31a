/*
 * Feeds hand-built server records to the Lady Bug models and compares the steps, totals, rewards
 * and rules they derive with numbers worked out by hand. The fixture binds the models in one
 * scope, and its Start helper first gives the progress bar its configuration and then the player's
 * points, so a test can go on from a known total. Tests that need shared time or a model's state
 * use the fixture. The reward, claim, slot draw and flight path tests call plain values and free
 * or static functions without it.
 */
#include <array>

#include "kit/time/time_model.h"
#include "meta/ladybug/controller/lady_bug_game_controller.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/ladybug/model/lady_bug_model.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/view/lady_bug_scene_view.h"
#include "protocol/messages.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

using Shop::CardPackRewardModel;
using Shop::CardPackType;
using Shop::PMPurchaseItemType;
using Shop::RewardBaseModel;

// The points are the size of this one step, not a running total, so the caller's list 5, 10, 20
// ends at 5, 15 and 35. The chest holds a single coin item.
std::unique_ptr<Wire::ProgressBarEventCheckpointT> Checkpoint(int points, std::int64_t coins) {
  auto checkpoint = std::make_unique<Wire::ProgressBarEventCheckpointT>();
  checkpoint->points_required = points;
  checkpoint->rewards = std::make_unique<Wire::RemoteChestT>();
  auto& item = checkpoint->rewards->rewards.emplace_back(std::make_unique<Wire::ItemT>());
  item->type = Wire::ItemType::COIN;
  item->data.Set(Wire::CoinT{.amount = coins});
  return checkpoint;
}

class LadyBugProgressBarTest : public Kelvo::Testing::RuntimeTest {
 protected:
  // Binds and builds in one call and hands the same scope back, so that a member initializer can
  // resolve a model from it. Build comes after the last Bind, and each test resolves its models
  // from this scope.
  static Scope& Built(Scope& scope) {
    scope.Bind<Player::TimeModel>();
    scope.Bind<LadyBugProgressBarModel>();
    scope.Bind<LadyBugModel>();
    scope.Bind<LadyBugLeagueModel>();
    scope.Build();
    return scope;
  }

  // Steps of 5, 10 and 20 points, and the player's total.
  void Start(int total, int cached = 0) {
    // The id is above 2,147,483,647, so it does not fit a signed 32-bit integer. Event and
    // configuration are locals here, and both are gone when Start returns.
    Wire::EventT event;
    event.event_id = 3'000'000'001;
    event.event_type = Wire::EventType::PROGRESS_BAR;
    event.event_duration_seconds = 3600;
    Wire::ProgressBarEventConfigT config;
    // Coins are ten times the points: 50, 100 and 200.
    for (const int points : {5, 10, 20}) config.checkpoints.push_back(Checkpoint(points, points * 10));
    // The order matters: Update lays out the steps, and ApplyData then places the total on them.
    bar.Update(event, &config);
    Wire::UserProgressBarEventStateT state;
    state.total_point = total;
    bar.ApplyData(&state, cached);
  }

  // Reduces each claimable step to its number and its completed flag, since pairs in a vector
  // compare and print without an equality operator on the step type itself.
  std::vector<std::pair<int, bool>> Claimable() const {
    std::vector<std::pair<int, bool>> steps;
    for (const auto& step : bar.ClaimableSteps()) steps.emplace_back(step.step, step.isCompleted);
    return steps;
  }

  // The initializer runs while the fixture is constructed, after the base class has made the
  // scope, so the models are bound before a test body or Start touches them.
  LadyBugProgressBarModel& bar = Built(scope).Resolve<LadyBugProgressBarModel>();
};

TEST_F(LadyBugProgressBarTest, CheckpointsAreStepSizesAndAnIncreaseListsTheStepsItReaches) {
  Start(14);
  ASSERT_EQ(bar.Steps().size(), 3u);
  EXPECT_EQ(std::pair(bar.Steps()[1].startPoint, bar.Steps()[1].endPoint), std::pair(5, 15));
  EXPECT_EQ(std::pair(bar.Steps()[2].startPoint, bar.Steps()[2].endPoint), std::pair(15, 35));
  // Of the 14 points, 5 fill step 0 and the other 9 lie in step 1, which needs 10.
  EXPECT_EQ(std::pair(bar.CurrentStep(), bar.CurrentStepPoint()), std::pair(1, 9));

  // 14 + 3 = 17 crosses the bound at 15. Step 1 is completed, and step 2 is listed too, not
  // completed, because 2 points already fall into it.
  bar.IncreaseProgress(3);
  EXPECT_EQ(Claimable(), (std::vector<std::pair<int, bool>>{{1, true}, {2, false}}));
  EXPECT_EQ(std::pair(bar.CurrentStep(), bar.CurrentStepPoint()), std::pair(2, 2));

  // The bar holds no more than its steps; at the finish the step and its point stay as they were.
  bar.IncreaseProgress(30);
  // 17 + 30 would be 47, and the total stops at 35, the end of the last step.
  EXPECT_EQ(bar.TotalPoint(), 35);
  // Step 1 has left the list, which now covers what this latest increase reached and not the one
  // before.
  EXPECT_EQ(Claimable(), (std::vector<std::pair<int, bool>>{{2, true}}));
  EXPECT_TRUE(bar.HasCompletedAllSteps());
  EXPECT_EQ(std::pair(bar.CurrentStep(), bar.CurrentStepPoint()), std::pair(2, 2));
}

TEST_F(LadyBugProgressBarTest, AStepPastTheCountersRangeEndsAtItsTop) {
  Wire::EventT event;
  event.event_duration_seconds = 3600;
  Wire::ProgressBarEventConfigT config;
  // The second step starts at 5 and adds the largest int, a sum that would overflow. Its end is
  // held at the maximum instead, and the third step, with no room left, starts and ends there.
  for (const int points : {5, std::numeric_limits<int>::max(), 6}) config.checkpoints.push_back(Checkpoint(points, 10));
  bar.Update(event, &config);
  ASSERT_EQ(bar.Steps().size(), 3u);
  EXPECT_EQ(bar.Steps()[1].endPoint, std::numeric_limits<int>::max());
  EXPECT_EQ(std::pair(bar.Steps()[2].startPoint, bar.Steps()[2].endPoint),
            std::pair(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
}

TEST_F(LadyBugProgressBarTest, TheHigherOfTheServersAndTheDevicesTotalCounts) {
  // Each source is the higher one once, so a model that simply preferred the server or the device
  // would fail one of the two rounds.
  for (const auto& [server, cached] : {std::pair(7, 9), std::pair(9, 7)}) {
    Start(server, cached);
    EXPECT_EQ(bar.TotalPoint(), 9);
    EXPECT_TRUE(bar.IsEventActive());
  }
}

TEST_F(LadyBugProgressBarTest, TheEventIsOverThreeSecondsBeforeItsEnd) {
  Start(0);
  // After 3596 of the 3600 seconds 4 are left, which is still more than three. Two seconds later 2
  // are left, and the event counts as over although its end has not come. The time model is
  // updated after each move of the clock, before the event is asked.
  runtime.GetWallClock().Advance(std::chrono::seconds(3596));
  scope.Resolve<Player::TimeModel>().UpdateTime();
  EXPECT_TRUE(bar.IsEventActive());
  runtime.GetWallClock().Advance(std::chrono::seconds(2));
  scope.Resolve<Player::TimeModel>().UpdateTime();
  EXPECT_FALSE(bar.IsEventActive());
}

// The count goes into the amount and also sets the number of default cards, so a test can tell two
// packs apart by the size of their card lists.
RewardBaseModel Pack(int cardCount) {
  CardPackRewardModel pack{.packType = CardPackType::Classic, .cardAmount = cardCount};
  pack.cards.resize(cardCount);
  return RewardBaseModel::CardPack(std::move(pack));
}

TEST(LadyBugRewardModelTest, AChestAddsLikeKindsAndKeepsCardPacksAndBundlesWhole) {
  // Four rewards meet five. Coins add up to 50 + 20 = 70 and Undo to 1 + 1 = 2, both in their old
  // places. Shuffle, the second pack and the second bundle find nothing to join and are appended
  // in order as entries 4, 5 and 6, which makes seven.
  LadyBugRewardModel chest{.rewards = {RewardBaseModel::Coins(50), RewardBaseModel::Boosters(BoosterType::Undo, 1),
                                       Pack(2), RewardBaseModel::AvatarBundle(2)},
                           .isChest = true};
  chest.Combine(
      {.rewards = {RewardBaseModel::Coins(20), RewardBaseModel::Boosters(BoosterType::Shuffle, 2),
                   RewardBaseModel::Boosters(BoosterType::Undo, 1), Pack(3), RewardBaseModel::AvatarBundle(3)},
       .isChest = true});
  ASSERT_EQ(chest.rewards.size(), 7u);
  EXPECT_EQ(chest.rewards[0].amount, 70);
  EXPECT_EQ(chest.rewards[1].amount, 2);
  // Both packs keep their own cards; a merged pack would have lost the second's, whose amount is in its cards.
  EXPECT_EQ(chest.rewards[2].cardPack->cards.size(), 2u);
  EXPECT_EQ(chest.rewards[4].type, PMPurchaseItemType::Booster);
  EXPECT_EQ(chest.rewards[5].cardPack->cards.size(), 3u);
  EXPECT_EQ(std::pair(chest.rewards[3].bundleId, chest.rewards[6].bundleId), std::pair(2, 3));
}

TEST(LadyBugRewardModelTest, ASingleRewardTakesTheOthersAmountOrItsTime) {
  // Endless life is measured in time and coins in an amount, so the sum has to land in a different
  // field for each: 30 + 60 minutes here, 100 + 50 coins below.
  LadyBugRewardModel life{.rewards = {RewardBaseModel::InfiniteLife(std::chrono::minutes(30))}};
  life.Combine({.rewards = {RewardBaseModel::InfiniteLife(std::chrono::minutes(60))}});
  EXPECT_EQ(life.rewards.front().duration, std::chrono::minutes(90));
  LadyBugRewardModel coins{.rewards = {RewardBaseModel::Coins(100)}};
  coins.Combine({.rewards = {RewardBaseModel::Coins(50)}});
  EXPECT_EQ(coins.rewards.front().amount, 150);
}

TEST(LadyBugClaimTest, AfterTheEventsEndTheClaimStopsOnlyBeforeALastStepThatCannotFill) {
  // The step number is the list's size before the push, so the steps count from 0.
  const auto steps = [](std::initializer_list<bool> completed) {
    std::vector<LadyBugStepModel> list;
    for (const bool isCompleted : completed)
      list.push_back({.step = static_cast<int>(list.size()), .isCompleted = isCompleted});
    return list;
  };
  // Entry i of rollsOn is the expected answer after step i has been claimed, so it has as many
  // entries as there are steps.
  struct Case {
    std::vector<LadyBugStepModel> steps;
    bool eventCompleted;
    std::vector<bool> rollsOn;
  };
  // The first two cases differ just in the event's end. While it runs, the claim moves on to the
  // unfilled step 1, which can still gain points; once it is over, the claim stops after step 0.
  // With three steps and the last one unfilled, it still passes from step 0 to step 1 and stops
  // there. After the last step the answer is false in each case, as nothing follows.
  const std::vector<Case> cases{
      {steps({true, false}), false, {true, false}},
      {steps({true, false}), true, {false, false}},
      // Both steps were completed by the last bugs after the end: the second is still claimed.
      {steps({true, true}), true, {true, false}},
      {steps({true, true, false}), true, {true, false, false}},
      {steps({true, true, true}), true, {true, true, false}},
  };
  for (const Case& c : cases) {
    std::vector<bool> rollsOn;
    for (std::size_t i = 0; i < c.steps.size(); ++i)
      rollsOn.push_back(LadyBugProgressBarModel::RollsOnAfter(c.steps, i, c.eventCompleted));
    EXPECT_EQ(rollsOn, c.rollsOn) << c.steps.size() << " steps, event over " << c.eventCompleted;
  }
}

TEST(LadyBugRewardItemsTest, AStepJoinsTheItemOfItsRewardAndCardPacksAndChestsKeepToThemselves) {
  const auto step = [](LadyBugRewardModel reward) {
    return LadyBugStepModel{.reward = std::move(reward), .isCompleted = true};
  };
  // Two steps below get a copy of this same chest, so their contents must meet in one item.
  const LadyBugRewardModel chest{.rewards = {RewardBaseModel::Coins(10), Pack(1)}, .isChest = true};
  const std::vector<LadyBugStepModel> steps{step({.rewards = {RewardBaseModel::Coins(100)}}),
                                            step({.rewards = {Pack(2)}}),
                                            step({.rewards = {RewardBaseModel::Coins(50)}}),
                                            step(chest),
                                            step({.rewards = {Pack(3)}}),
                                            step({.rewards = {RewardBaseModel::Boosters(BoosterType::Undo, 1)}}),
                                            step(chest),
                                            step({.rewards = {RewardBaseModel::Boosters(BoosterType::Shuffle, 1)}}),
                                            {.reward = {.rewards = {RewardBaseModel::Coins(7)}}, .isCompleted = false}};
  // Add returns the item's index and whether it was created. The coins open item 0 and the 50 join
  // it later. The packs take items 1 and 3, the first chest item 2, which the second chest joins,
  // and Undo and Shuffle, two different boosters, take 4 and 5.
  LadyBugRewardItems items;
  std::vector<std::pair<int, bool>> placed;
  for (const LadyBugStepModel& step : steps) {
    if (!step.isCompleted) continue;
    const LadyBugRewardItems::Placed at = items.Add(step.reward);
    placed.emplace_back(at.item, at.isNew);
  }
  EXPECT_EQ(placed, (std::vector<std::pair<int, bool>>{
                        {0, true}, {1, true}, {0, false}, {2, true}, {3, true}, {4, true}, {2, false}, {5, true}}));
  // Count is given the whole list and must agree with the six placements marked as new.
  EXPECT_EQ(LadyBugRewardItems::Count(steps), 6);
  // 100 + 50; the 7 coins of the step that is not completed are left out.
  EXPECT_EQ(items.items[0].rewards.front().amount, 150);
  // Both chests' coins in one, their packs whole; the steps' own records are untouched.
  ASSERT_EQ(items.items[2].rewards.size(), 3u);
  // 10 from each chest, while the step's own chest below still holds 10: adding to an item must
  // not write through to the steps it was built from.
  EXPECT_EQ(items.items[2].rewards[0].amount, 20);
  EXPECT_EQ(steps[3].reward.rewards[0].amount, 10);
  EXPECT_EQ(items.items[3].rewards.front().cardPack->cards.size(), 3u);
}

TEST(LadyBugSlotTest, TheDrawWalksTheWeightsInOrderAndFallsBackToTheTraysLimit) {
  // The running sums are 0.5, 0.5, 0.75 and 1. A draw of exactly 0.5 still belongs to slot 0, and
  // 0.51 skips slot 1, whose weight is 0, and lands in slot 2. With an empty list or weights that
  // are all 0 no slot can be drawn, and the third argument, 7, is returned.
  const std::vector<LadyBugChance> chances{{0, 0.5f}, {1, 0}, {2, 0.25f}, {3, 0.25f}};
  const struct {
    std::vector<LadyBugChance> chances;
    double draw;
    int slot;
  } cases[] = {
      {chances, 0.0, 0},  {chances, 0.49, 0}, {chances, 0.5, 0},          {chances, 0.51, 2},
      {chances, 0.99, 3}, {{}, 0.3, 7},       {{{0, 0}, {1, 0}}, 0.3, 7},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(LadyBugGameController::WeightedSlot(each.chances, each.draw, 7), each.slot) << each.draw;
  }
}

TEST(LadyBugPathTest, AFlightPathEndsOnItsTargetAndSwingsToBothSides) {
  // Points 1, 3 and 5 lie 30 off the straight line on alternating sides, point 2 is back on it,
  // and point 6 is the target itself.
  const std::vector<Vec2> path = TurbulentPath({{0, 0}, {700, 0}}, 2, 30);
  ASSERT_EQ(path.size(), 7u);
  EXPECT_FLOAT_EQ(path.back().x, 700);
  EXPECT_FLOAT_EQ(path.back().y, 0);
  EXPECT_FLOAT_EQ(path[1].y, -30);
  EXPECT_FLOAT_EQ(path[3].y, 30);
  EXPECT_FLOAT_EQ(path[5].y, -30);
  EXPECT_FLOAT_EQ(path[2].y, 0);
}

TEST(LadyBugPathTest, TheFlightAwayIsTheBezierCurveOfItsControlPointsAndTheBugFacesAlongIt) {
  const Vec2 from(100, 0);
  const Vec2 exit(900, 0);
  const Engine::Path path = ExitPath(from, exit);
  const Vec2 start = path.PointAt(0);
  const Vec2 end = path.PointAt(1);
  EXPECT_NEAR(start.x, from.x, 0.01f);
  EXPECT_NEAR(start.y, from.y, 0.01f);
  EXPECT_NEAR(end.x, exit.x, 0.01f);
  EXPECT_NEAR(end.y, exit.y, 0.01f);
  // The controls (100, 200) and (500, 0) pull the curve only up to 600 t (1 - t)^2, highest at t = 1/3, where a line
  // through them would pass the first control itself.
  float highest = 0;
  // Samples the height in steps of 0.01. The peak, 600 * 1/3 * 4/9, is about 88.9, and the nearest
  // sample, at 0.33, is well within the tolerance of 1.
  for (int step = 0; step <= 100; ++step) highest = std::max(highest, path.PointAt(step / 100.f).y);
  EXPECT_NEAR(highest, Engine::CubicBezierPoint(from, {100, 200}, {500, 0}, exit, 1 / 3.f).y, 1.f);

  // Straight up off the tray, then over to the right, coming in level.
  const struct {
    // Facing is in degrees with 0 for up, -90 for right and 90 for left. The curve leaves towards
    // (100, 200), straight above its start, and arrives from (500, 0), level with its end.
    float progress;
    float facing;
    float tolerance;
  } headings[] = {{0, 0, 8}, {1, -90, 3}};
  for (const auto& heading : headings)
    EXPECT_NEAR(FacingAlong(path, heading.progress), heading.facing, heading.tolerance) << heading.progress;
  const float middle = FacingAlong(path, 0.1f);
  EXPECT_LT(middle, -10);
  EXPECT_GT(middle, -80) << "early on the bug heads up and to the right";

  // Down into the jar is half a turn, whichever side the bug comes in from.
  const std::array<Vec2, 2> down{Vec2(0, -100), Vec2(-1, -200)};
  // 180 and -180 are the same direction, so the sign is dropped before comparing.
  EXPECT_NEAR(std::abs(FacingAlong(Engine::Path({0, 0}, down, Engine::PathType::CatmullRom), 0.99f)), 180, 1);
  const std::array<Vec2, 1> left{Vec2(-100, 0)};
  EXPECT_NEAR(FacingAlong(Engine::Path({0, 0}, left, Engine::PathType::CatmullRom), 0.5f), 90, 0.01f);
}

TEST_F(LadyBugProgressBarTest, ALeagueRecordCarriesTheSameRulesAndARecordWithoutThemChangesNothing) {
  LadyBugModel& rules = scope.Resolve<LadyBugModel>();
  // This local record hides the fixture's bar, which the test does not use.
  Wire::ProgressBarEventConfigT bar;
  bar.bug_limit_per_level = 2;
  bar.required_blast_count = 3;
  bar.required_wait_duration = 4;
  auto& slot = bar.slot_chances.emplace_back(std::make_unique<Wire::ProgressBarSlotChanceT>());
  slot->slot_index = 6;
  slot->chance_for_seven_slots = 0;
  slot->chance_for_eight_slots = 0.1f;
  rules.SetupGameConfig(&bar);
  rules.SetupGameConfig(&bar);
  ASSERT_EQ(rules.SevenSlotChances().size(), 1u) << "a second record replaces the lists";
  EXPECT_EQ(rules.SevenSlotChances()[0].index, 6);
  EXPECT_FLOAT_EQ(rules.EightSlotChances()[0].chance, 0.1f);

  // An event with no configuration set must leave the limit at 2 from the calls above.
  rules.SetupGameConfig(Wire::EventT());
  EXPECT_EQ(rules.BugLimitPerLevel(), 2);

  Wire::LadyBugLeagueConfigT league;
  league.lady_bug = std::make_unique<Wire::LadyBugConfigT>();
  league.lady_bug->bug_limit_per_level = 5;
  league.lady_bug->required_wait_duration = 1;
  Wire::LeagueEventConfigT leagueConfig;
  // The rules sit two levels deep: the league's record goes into the league event's configuration,
  // and that into the event. It has no slot chances, so applying it empties the list that the
  // earlier record filled.
  leagueConfig.league_config.Set(std::move(league));
  Wire::EventT event;
  event.config.Set(std::move(leagueConfig));
  rules.SetupGameConfig(event);
  EXPECT_EQ(rules.BugLimitPerLevel(), 5);
  EXPECT_TRUE(rules.SevenSlotChances().empty());
}

TEST_F(LadyBugProgressBarTest, TheLeagueTakesItsMinimumFromItsRecordAndCountsTheLevelsBugsTowardsIt) {
  LadyBugLeagueModel& league = scope.Resolve<LadyBugLeagueModel>();
  EXPECT_EQ(league.minBugCatchToJoin, 5) << "until a record says otherwise";
  Wire::EventT event;
  event.event_id = 8'000'000'001;
  event.event_duration_seconds = 3600;
  league.ApplyData(event);
  EXPECT_EQ(league.minBugCatchToJoin, 5) << "a record without the league's configuration keeps it";

  Wire::LadyBugLeagueConfigT ladyBug;
  ladyBug.min_bug_catch_to_join = 3;
  Wire::LeagueEventConfigT config;
  config.league_config.Set(std::move(ladyBug));
  event.config.Set(std::move(config));
  league.ApplyData(event);
  EXPECT_EQ(league.minBugCatchToJoin, 3);

  // The minimum is now 3 and counts as reached when equalled: 1 + 1 falls short, 1 + 2 is enough.
  league.currentScore = 1;
  EXPECT_FALSE(league.CanJoinEvent(1));
  EXPECT_TRUE(league.CanJoinEvent(2)) << "the bugs of the level being scored count";
}

}  // namespace
}  // namespace Kelvo::Lumora::LadyBug
