/*
 * Shows the journey's road in a simulated scene, taps and scrolls it as a player would, and checks
 * what is in sight, what the delegates were asked for and what the model holds afterwards. Claims
 * serves as both of the view's delegates: the view calls it, and it marks rewards in the shared
 * JourneyMainModel and records them for the test to read. The model needs its season and state
 * before the scene is shown. Nodes are named from Step0 while the player's steps count from 1, so
 * a player at step 3 stands at Step2, whose rewards are 3 and 102.
 */
#include "meta/journey/view/journey_scene_view.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/text/terms.h"
#include "engine/widgets/button.h"
#include "engine/widgets/recycling_list.h"
#include "engine/widgets/scroll_view.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/journey/view/generic_reward_summary_view.h"
#include "meta/journey/view/journey_road_cells.h"
#include "meta/journey/view/journey_tooltip_scene_view.h"
#include "protocol/messages.h"
#include "tests/meta/journey/journey_season.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::Journey {
namespace {

using namespace std::chrono_literals;
using Testing::Season;

// Gives what the road asks for, as the scene's controller does, and notes it.
struct Claims final : Object, IJourneySceneViewDelegate, IJourneyRewardClaimViewDelegate {
  void OnDismissButtonClicked() override { ++closes; }
  void OnSceneDidStart() override {}
  void OnSeasonCountdownEnded() override {}
  void SceneViewOnActivateGoldPassButtonClicked(std::string location) override {
    passOffers.push_back(std::move(location));
  }
  Task<> OnRewardClaimPlayChest(std::shared_ptr<JourneyStepRewardModel> reward, Shop::ChestAnimationData,
                                bool isCollectAll) override {
    return OnRewardClaimRewardCollected(std::move(reward), isCollectAll);
  }
  Task<> OnRewardClaimRewardCollected(std::shared_ptr<JourneyStepRewardModel> reward, bool) override {
    // A refused reward leaves before it is recorded or marked, so the model still holds it as
    // waiting. Reward ids begin at 1, so the default of 0 refuses nothing.
    if (reward->rewardId == refused) co_return;
    given.push_back(reward->rewardId);
    model->MarkRewardAsClaimed(reward->rewardId);
    co_return;
  }
  void OnCollectAllCompleted(std::vector<int> collectedIds) override { reported = std::move(collectedIds); }
  Task<> ClaimMegaChest(Shop::RewardList rewards, Vec2) override {
    // Notes the amount of the first reward; at() throws on an empty list, so the view has to pass
    // at least one. Marking GoldChestId stops the model from offering the same chest again.
    chestCoins.push_back(rewards.at(0).amount);
    model->MarkRewardAsClaimed(GoldChestId);
    co_return;
  }
  Task<> OnCardPackClaimAfterSkip(std::shared_ptr<JourneyStepRewardModel>) override { co_return; }
  // Finishes at once without giving anything, so rewards skipped in a collect-all stay unclaimed
  // in the model. The test of the skipped collect-all relies on that.
  Task<> OnRewardClaimSkipComplete(std::vector<std::shared_ptr<JourneyStepRewardModel>>) override { co_return; }
  Task<> GetRewardAnimationTask(MainScene::RewardAnimationParams) override { co_return; }
  bool ShouldShowTutorial() override { return false; }
  void MarkTutorialSeen() override {}

  // Claims is made while the fixture is constructed, before SetUp binds the model, so this may be
  // used only once SetUp has built the scope.
  Inject<JourneyMainModel> model{this};
  std::vector<int> given;
  std::vector<int> reported;
  std::vector<std::int64_t> chestCoins;
  std::vector<std::string> passOffers;
  int closes = 0;
  // A reward that is not given, as when its claim fails.
  int refused = 0;
};

class JourneySceneViewTest : public Kelvo::Testing::SceneTest {
 protected:
  void SetUp() override {
    Downloaded("JourneyEvent");
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<MainScene::SilentDevice, Ui::IMainAudioController>();
    game->Bind<Player::TimeModel>();
    game->Bind<JourneyMainModel>();
    game->Build();
  }

  // The default of 100 seconds is short enough for Pass(150s) to end the season; tests that must
  // not come near the end ask for 3600.
  void Start(const Wire::JourneyUserEventStateT& state, std::int64_t secondsLeft = 100,
             std::initializer_list<int> points = {1, 1, 1}) {
    const Season season(secondsLeft, points);
    Model().Update(season.event, season.config);
    Model().UpdateUserState(&state);
  }
  // lastVisitedStep is where the train starts from: a step lower than the player's makes it drive
  // as the scene opens, while the same step leaves it standing. A failed ASSERT in here returns
  // from Open alone, and the calling test goes on.
  void Open(int lastVisitedStep) {
    view = Show<JourneySceneView>("JourneyRoad");
    view->Init(claims.Get(), claims.Get(), false, lastVisitedStep);
    ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Step0") != nullptr; }, 5));
    RunFor(2);
  }
  void Pass(std::chrono::seconds time) {
    runtime.GetWallClock().Advance(time);
    game->Resolve<Player::TimeModel>().UpdateTime();
  }

  JourneyMainModel& Model() { return game->Resolve<JourneyMainModel>(); }

  Ref<Claims> claims = game->Make<Claims>();
  Ref<JourneySceneView> view;
};

TEST_F(JourneySceneViewTest, ASeasonThatEndsWithOnlyTheGoldChestLeftPaysTheChestAndCloses) {
  // Every step is done and claimed; the gold chest has gathered 25 points of a pass holder.
  auto state = Season::State(3, 25, Wire::JourneyRoadTicketType::GOLD);
  // With each free and gold id claimed, the chest is the one thing left to pay: 25 points make two
  // full tens, and 2 x 50 coins is the 100 expected below.
  state.claimed_reward_ids = {1, 2, 3, 100, 101, 102};
  Start(state);
  Open(3);
  EXPECT_TRUE(claims->chestCoins.empty()) << "the chest paid while the season ran";

  Pass(150s);
  view->OnEventEnded();
  RunFor(5);
  EXPECT_EQ(claims->chestCoins, std::vector<std::int64_t>{100}) << "the chest never played";
  EXPECT_EQ(claims->closes, 1) << "the scene never closed";
}

TEST_F(JourneySceneViewTest, CollectAllGivesEveryReachedStepGoldFirstAndCountsOnlyWhatItGave) {
  auto state = Season::State(3, 0, Wire::JourneyRoadTicketType::GOLD);
  state.claimed_reward_ids = {1, 100};
  state.claimable_reward_ids = {2, 101, 3, 102};
  Start(state, 3600);
  // The road was last seen at step 1: the train drives on to step 3 as it opens.
  Open(1);
  // Reward 3 is the free one of Step2, so the round gives 101 and 2 at Step1, then 102, and has to
  // finish without 3 and without reporting it.
  claims->refused = 3;
  // The button can be in sight while the blocker's shield is still up over the scene, so the tap
  // waits for both conditions.
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("CollectAll") && !host.FindVisible("Blocker/Shield"); }, 10));
  Tap("CollectAll");
  // Only OnCollectAllCompleted fills reported, which makes it the sign that the whole round is
  // over and not just its first reward.
  ASSERT_TRUE(RunUntil([&] { return !claims->reported.empty(); }, 20));
  EXPECT_EQ(claims->given, (std::vector<int>{101, 2, 102}));
  EXPECT_EQ(claims->reported, claims->given) << "a reward that was not given counted as collected";
  EXPECT_EQ(Model().UserStateModel().waitingClaimRewardIds, std::vector<int>{3});
}

TEST_F(JourneySceneViewTest, ASkippedCollectAllShowsEverySkippedRewardCollectedAtOnceAndWhatWasNotGivenWaitsAgain) {
  auto state = Season::State(12, 0);
  state.claimed_reward_ids = {1};
  for (int id = 2; id <= 12; ++id) state.claimable_reward_ids.push_back(id);
  Start(state, 3600, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  view = Show<JourneySceneView>("JourneyRoad");
  view->Init(claims.Get(), claims.Get(), false, 12);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("CollectAll") && !host.FindVisible("Blocker/Shield"); }, 10));
  Tap("CollectAll");
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Claims/Skip") != nullptr; }, 20));
  // The half second lets the round get under way, so some rewards may already be given when the
  // skip comes; the count at the end therefore subtracts given from the 11 that waited.
  RunFor(0.5f);
  Tap("Claims/Skip");
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Summary/Parent/TapToContinue/Prompt") != nullptr; }, 20));
  // Lists the steps whose free item shows the named part. A step out of sight is not found, so a
  // list covers just what is in the window and is compared with empty, not with a full set. Step0
  // is left out, as its reward was claimed from the start and would show a tick of its own.
  const auto shown = [&](const char* part) {
    std::vector<int> steps;
    for (int step = 1; step <= 11; ++step) {
      if (host.FindVisible(fmt::format("Step{0}/Free/{1}", step, part))) steps.push_back(step);
    }
    return steps;
  };
  EXPECT_FALSE(shown("Check").empty()) << "no skipped reward in sight shows its tick";
  EXPECT_EQ(shown("Collect"), std::vector<int>{}) << "skipped rewards still offer their collect buttons";

  // Nothing skipped was given: each of those waits for its claim again.
  RunFor(1);
  Tap("Summary/Parent/Claim");
  ASSERT_TRUE(RunUntil([&] { return !claims->reported.empty(); }, 20));
  RunFor(1);
  EXPECT_EQ(shown("Check"), std::vector<int>{});
  EXPECT_FALSE(shown("Collect").empty());
  EXPECT_EQ(Model().UserStateModel().waitingClaimRewardIds.size(), 11 - claims->given.size());
}

TEST_F(JourneySceneViewTest, OneWaitingRewardIsOfferedToCollectAllAndAStepJustReachedPopsItsButtonAMomentLater) {
  auto state = Season::State(2, 0);
  state.claimable_reward_ids = {2};
  state.claimed_reward_ids = {1};
  Start(state, 3600);
  // Last seen at step 1: the train drives to step 2, which opens as it arrives.
  Open(1);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Step1/Free/Shine") != nullptr; }, 10));
  ASSERT_NE(host.FindVisible("Step1/Free/Collect"), nullptr) << "the glow came without the button";
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("CollectAll") && !host.FindVisible("Blocker/Shield"); }, 10))
      << "a single waiting reward was not offered to collect-all";
  EXPECT_EQ(host.FindVisible("Footer/CollectAll/Count")->Get<Text>().GetText(), "1");

  Tap("CollectAll");
  ASSERT_TRUE(RunUntil([&] { return !claims->reported.empty(); }, 10));
  EXPECT_EQ(claims->given, std::vector<int>{2});
  RunFor(1);
  const Node* item = host.FindVisible("Step1/Free");
  ASSERT_NE(item, nullptr);
  EXPECT_NE(host.FindVisible("Step1/Free/Check"), nullptr) << "no tick on the collected reward";
  EXPECT_EQ(host.FindVisible("Step1/Free/Collect"), nullptr);
  EXPECT_FLOAT_EQ(item->Alpha(), 0.7f);
}

TEST_F(JourneySceneViewTest, AtTheRoadsEndCollectAllAboveThePassesButtonLeavesThePassesInvitationClear) {
  auto state = Season::State(3, 0);
  state.claimable_reward_ids = {1, 2, 3};
  Start(state, 3600);
  Open(3);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("CollectAll") && !host.FindVisible("Blocker/Shield"); }, 10));
  const auto expectClear = [&](const char* when) {
    const Node* invitation = host.FindVisible("JourneyUnlockChestCell/Activate");
    ASSERT_NE(invitation, nullptr) << when;
    const Rect overlap = host.FindVisible("Footer/CollectAll")->WorldRect().Intersection(invitation->WorldRect());
    EXPECT_TRUE(overlap.IsEmpty()) << when << ": collect-all covers the invitation's button by " << overlap.Size().y
                                   << " px";
  };
  // As the opening comes to rest, and dragged back to the road's end.
  expectClear("at rest");
  auto& road = view->GetNode().Find("Road")->Get<RecyclingList>();
  // Goes halfway first, so that arriving at the end is a real movement and not an offset the list
  // already has.
  road.Scroll().SetOffset(road.Scroll().MaxOffset() / 2);
  RunFor(0.2f);
  road.Scroll().SetOffset(road.Scroll().MaxOffset());
  RunFor(0.5f);
  expectClear("dragged to the end");
}

TEST_F(JourneySceneViewTest, TheGoldChestHidesAnEmptyAmountAndAbbreviatesWhatItWouldPay) {
  const Ref<JourneyGoldChestCell> cell = Show<JourneyGoldChestCell>("JourneyGoldChestCell");
  struct Case {
    std::int64_t coins;
    const char* shown;  // nullptr: no amount at all
  };
  // 1499 becomes 1.4K and not 1.5K: the amount is cut, not rounded, so the chest does not show
  // more than it would pay.
  for (const Case& each :
       {Case{0, nullptr}, Case{999, "999"}, Case{1'499, "1.4K"}, Case{1'500, "1.5K"}, Case{2'000'000, "2M"}}) {
    JourneyFooterChestCellModel model;
    model.spinMultiplier = 200;
    model.collectableCoin = each.coins;
    cell->SetData(model);
    const Node* amount = host.FindVisible("JourneyGoldChestCell/Tooltip/Coins");
    if (each.shown == nullptr) {
      EXPECT_EQ(amount, nullptr) << "an empty chest shows an amount";
      continue;
    }
    ASSERT_NE(amount, nullptr) << each.coins << " coins are not shown";
    EXPECT_EQ(amount->Get<Text>().GetText(), each.shown);
  }
  // One payout's coins, and the wins past the last step that one payout takes.
  for (const auto& [points, detail] : {std::pair{10, "Every 10 wins add 200 coins to the chest."},
                                       std::pair{1, "Each win adds 200 coins to the chest."}}) {
    JourneyFooterChestCellModel model;
    model.spinMultiplier = 200;
    model.pointsPerPayout = points;
    cell->SetData(model);
    EXPECT_EQ(host.FindVisible("JourneyGoldChestCell/Detail")->Get<Text>().GetText(), detail) << points;
  }
}

TEST_F(JourneySceneViewTest, TheSkipsSummaryFillsItsRowsInTurnAndStandsWhatItShowsAboutTheMiddle) {
  Start(Season::State(1, 0), 3600);
  Open(1);
  auto& summary = view->GetNode().Find("Claims/Summary")->Get<GenericRewardSummaryView>();
  // Rows of three slots: seven rewards fill two rows and the first slot of a third, which stands in the middle.
  const auto show = [&](int count) {
    Shop::RewardList rewards;
    for (int i = 1; i <= count; ++i) rewards.push_back(Shop::RewardBaseModel::Coins(i));
    Task<> shown = summary.Show(rewards);
    RunFor(2);
    return shown;
  };
  struct Case {
    int rewards;
    std::vector<int> perRow;
  };
  // Of twelve rewards nine are shown: three rows of three are filled, and the other three rewards
  // get no slot. The same view serves the cases in turn, so the two rewards of the second case
  // must also switch off what the seven before them had shown.
  for (const Case& each : {Case{7, {3, 3, 1}}, Case{2, {2}}, Case{12, {3, 3, 3}}}) {
    Task<> shown = show(each.rewards);
    ASSERT_NE(host.FindVisible("Summary/Parent/TapToContinue/Prompt"), nullptr) << each.rewards << " rewards";
    const Node& rows = *view->GetNode().Find("Claims/Summary/Parent/Rows");
    std::vector<int> perRow;
    float middle = 0;
    for (const Ref<Node>& row : rows.Children()) {
      // Rows and slots that are not in use stay in the tree switched off, so they are passed over
      // in the counts and the averages.
      if (!row->IsActiveSelf()) continue;
      int active = 0;
      float sum = 0;
      for (const Ref<Node>& slot : row->Children()) {
        if (!slot->IsActiveSelf()) continue;
        ++active;
        sum += slot->LocalPosition().x;
      }
      perRow.push_back(active);
      // Slot positions are relative to their row, so an average of 0 means that the slots in use
      // are centred on it, be there three or one. The rows are judged the same way by their y.
      EXPECT_NEAR(sum / static_cast<float>(active), 0, 0.5f) << each.rewards << " rewards: a row off the middle";
      middle += row->LocalPosition().y;
    }
    EXPECT_EQ(perRow, each.perRow) << each.rewards << " rewards";
    EXPECT_NEAR(middle / static_cast<float>(perRow.size()), 0, 0.5f) << each.rewards << " rewards: rows off the middle";
    Tap("Summary/Parent/Claim");
    RunFor(1);
    EXPECT_TRUE(shown.IsDone()) << "the summary did not close";
  }
  // With nothing to show, the task has to be finished on return: there would be nothing to tap,
  // and a caller awaiting it would not go on.
  EXPECT_TRUE(summary.Show({}).IsDone()) << "an empty summary waited";
}

TEST_F(JourneySceneViewTest, TheSeasonsNameOverTheRoadFollowsALanguageSwitch) {
  Start(Season::State(1, 0), 3600);
  Open(1);
  const auto title = [&] { return host.FindVisible("JourneyHeaderCell/Title")->Get<Text>().GetText(); };
  ASSERT_EQ(title(), "Spring season");
  // The header is on screen already, so the new language has to reach a text that was set earlier,
  // and within a tenth of a second.
  game->Resolve<Terms>().SetLanguage(Terms::Japanese);
  RunFor(0.1f);
  EXPECT_EQ(title(), "春シーズン");
  game->Resolve<Terms>().SetLanguage(Terms::English);
}

TEST_F(JourneySceneViewTest, ASeasonNameTheTermsLackShowsEveryOneOfItsCharactersAndNoMarkup) {
  Season season(3600, {1, 1, 1});
  season.config.season_name = "<br>Gala";
  Model().Update(season.event, season.config);
  const auto state = Season::State(1, 0);
  Model().UpdateUserState(&state);
  Open(1);
  Text& title = host.FindVisible("JourneyHeaderCell/Title")->Get<Text>();
  ASSERT_EQ(title.GetText(), "<br>Gala season");
  // Counted before SetText replaces the title. Read as a tag, the first four characters of the
  // name would draw nothing, and the count would fall short of the one for the bracketed text,
  // which has the same length.
  const int shown = title.GlyphCount();
  // The same characters with no tag among them.
  title.SetText("[br]Gala season");
  EXPECT_EQ(shown, title.GlyphCount()) << "the server's name was read as markup";
}

TEST_F(JourneySceneViewTest, AStepWithoutRewardsLeavesBothOfItsSlotsEmpty) {
  Season season(3600, {1, 1, 1});
  season.config.steps[0]->step_reward_free->rewards.clear();
  season.config.steps[0]->step_reward_gold->rewards.clear();
  Model().Update(season.event, season.config);
  const auto state = Season::State(1, 0);
  Model().UpdateUserState(&state);
  Open(1);
  for (const char* slot : {"Step0/Free/Slot", "Step0/Gold/Slot"}) EXPECT_EQ(host.FindVisible(slot), nullptr) << slot;
  // Shows that a slot is found when its step has rewards, so the two checks before it cannot pass
  // merely because the road did not open.
  EXPECT_NE(host.FindVisible("Step1/Gold/Slot"), nullptr);
}

TEST_F(JourneySceneViewTest, TheBarReplaysThePointsWonSinceItWasSeenStepByStepAndThenRests) {
  Start(Season::State(1, 1), 3600, {1, 3, 4, 5});
  // Three wins that no sync has answered yet: two fill the step of 3 points, the third starts the next one.
  for (int win = 0; win < 3; ++win) Model().TryToIncreaseCurrentStepProgress(30, nullptr);
  view = Show<JourneySceneView>("JourneyRoad");
  view->Init(claims.Get(), claims.Get(), false, 1);
  std::vector<std::string> shown;
  // The predicate returns false each time, so RunUntil runs its full 5 seconds and serves as a
  // recorder: whenever the step or the label changes, the new pair is added once.
  RunUntil(
      [&] {
        const Node* label = host.FindVisible("Footer/Bar/Label");
        const Node* step = host.FindVisible("Footer/Step");
        if (!label || !step) return false;
        const std::string now = step->Get<Text>().GetText() + " " + label->Get<Text>().GetText();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        return false;
      },
      5);
  // The step's number changes before the points do, hence step 2 with 3/3 between the full bar and
  // 0/4. The sequence must appear unbroken in what was shown, though other texts may come before
  // it, and its last entry must be where the bar stays.
  const std::vector<std::string> replay{"Step 1 of 4 1/3", "Step 1 of 4 2/3", "Step 1 of 4 3/3",
                                        "Step 2 of 4 3/3", "Step 2 of 4 0/4", "Step 2 of 4 1/4"};
  std::string seen;
  for (const std::string& each : shown) seen += each + " | ";
  EXPECT_FALSE(std::ranges::search(shown, replay).empty()) << "the bar showed: " << seen;
  EXPECT_EQ(shown.back(), replay.back());
  EXPECT_EQ(Model().ProgressModel().step, 2) << "the bar does not rest at the player's step";
}

TEST_F(JourneySceneViewTest, AsTheTrainDrivesEachStepItReachesThrowsSparksItsRailsFillAndTheLineUnderTheStepMoves) {
  Start(Season::State(3, 0), 3600, {1, 1, 1, 1});
  // Last seen at the first step: the train drives through the second to the third.
  view = Show<JourneySceneView>("JourneyRoad");
  view->Init(claims.Get(), claims.Get(), false, 1);
  // Gives -1 when the cell or its bar is not there, which keeps a missing cell apart from an empty
  // stretch of height 0.
  const auto barHeight = [&](int step) {
    // An empty stretch is out of sight, but it stands in its cell.
    Node* cell = host.FindVisible(fmt::format("Step{0}", step));
    const Node* bar = cell ? cell->Find("Bar") : nullptr;
    return bar ? bar->Size().y : -1.f;
  };
  std::vector<int> sparked;
  bool filledGradually = false;
  // The line under the step last seen shrinks away, and one grows under the player's.
  std::vector<std::string> lines;
  RunUntil(
      [&] {
        for (int step : {0, 2}) {
          const Node* line = host.FindVisible(fmt::format("Step{0}/Divider", step));
          // A line at scale 0 or 1 is at rest and is not noted, so the list holds movement alone,
          // narrow below 0.5 and wide from there. If both lines moved at once, their entries would
          // alternate; the four expected ones mean that the old line is gone before the new one
          // grows.
          if (!line || line->Scale().x <= 0 || line->Scale().x >= 1) continue;
          const std::string seen = fmt::format("{0} {1}", step, line->Scale().x < 0.5f ? "narrow" : "wide");
          if (lines.empty() || lines.back() != seen) lines.push_back(seen);
        }
        for (int step = 1; step <= 2; ++step) {
          // A burst may be gone by the end of the run, so it is looked for at each call, and a
          // step is noted the first time its burst is seen. The list is therefore in order of
          // arrival.
          if (host.FindVisible(fmt::format("Step{0}/Badge/Burst", step)) &&
              std::ranges::find(sparked, step) == sparked.end()) {
            sparked.push_back(step);
          }
        }
        const float opening = barHeight(2);
        // Becomes true only if the bar of Step2 is caught strictly between empty and its final
        // 200; a jump from 0 to 200 would leave it false.
        filledGradually |= opening > 0 && opening < 200;
        return false;
      },
      6);
  EXPECT_EQ(sparked, (std::vector<int>{1, 2})) << "a step opened without its sparks";
  EXPECT_TRUE(filledGradually) << "the rails of the step reached did not fill over time";
  EXPECT_FLOAT_EQ(barHeight(0), 281) << "the step the train left";
  EXPECT_FLOAT_EQ(barHeight(1), 281) << "the step the train passed";
  EXPECT_FLOAT_EQ(barHeight(2), 200) << "the player's step";
  EXPECT_FLOAT_EQ(barHeight(3), 0) << "a step not reached";
  EXPECT_EQ(lines, (std::vector<std::string>{"0 wide", "0 narrow", "2 narrow", "2 wide"}));
  EXPECT_EQ(host.FindVisible("Step0/Divider"), nullptr);
  EXPECT_NE(host.FindVisible("Step2/Divider"), nullptr);
}

// The standing train's smoke puffs, and the glow of a reward that waits to be collected pulses, while their step is in
// the road's window; scrolled out of it, though its cell is kept just beyond, the road asks for no frame for them:
// stepped as the window's loop steps a screen that waits, it runs a frame or two for each second of the season's
// countdown.
TEST_F(JourneySceneViewTest, TheTrainsSmokeAndARewardsGlowMoveOnlyWhileTheirStepIsInSight) {
  // Its step's free reward waits to be collected; the others are claimed, so that nothing else on it pulses.
  auto state = Season::State(1, 0);
  state.claimed_reward_ids = {2, 3};
  state.claimable_reward_ids = {1};
  Start(state, 3600, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
  Open(1);
  ASSERT_NE(host.FindVisible("Step0/Train"), nullptr);
  const Node& glow = *view->GetNode().Find("Road/Content/Step0/Free/Shine");
  ASSERT_TRUE(glow.IsActive()) << "the reward does not wait to be collected";
  // Each step lasts until something is due, but at least one frame and at most a second. Anything
  // that animates is due at every frame and would cost many short steps; with the countdown alone
  // the steps are long, which keeps the count within the 8 allowed for two seconds.
  const auto framesFor = [this](double seconds) {
    int frames = 0;
    for (const double end = runtime.Time(Clock::Unscaled) + seconds; runtime.Time(Clock::Unscaled) < end; ++frames) {
      runtime.Step(static_cast<float>(std::clamp(runtime.SecondsUntilDue(), double{FrameSeconds}, 1.0)));
    }
    return frames;
  };
  const auto looks = [this, &glow] {
    std::vector<float> seen{glow.Alpha()};
    for (const auto& puff : host.FindVisible("Step0/Train/Body/FixedSmoke")->Children()) {
      seen.push_back(puff->Scale().x);
    }
    return seen;
  };
  const auto moves = [&](const char* what) {
    const std::vector<float> before = looks();
    RunFor(0.3f);
    const std::vector<float> after = looks();
    EXPECT_NE(after.front(), before.front()) << what << ", the glow pulses";
    EXPECT_NE(std::vector(after.begin() + 1, after.end()), std::vector(before.begin() + 1, before.end()))
        << what << ", the smoke puffs";
  };
  moves("in sight");

  ScrollView& scroll = view->GetNode().Find("Road")->Get<ScrollView>();
  const Node& train = *view->GetNode().Find("Road/Content/Step0/Train");
  // Just out of the window, by the height of the train.
  const float windowTop = scroll.GetNode().WorldRect().max.y;
  for (float offset = scroll.Offset(); offset <= scroll.MaxOffset() && train.WorldRect().min.y < windowTop + 300;
       offset += 20) {
    scroll.SetOffset(offset);
    Step();
  }
  // An inactive cell would have nothing to animate anyway, so the frame count below proves
  // something only while the cell is kept active out of sight.
  ASSERT_TRUE(train.IsActive()) << "the train's cell is no longer kept beyond the window";
  ASSERT_TRUE(glow.IsActive());
  EXPECT_LE(framesFor(2), 8) << "frames in 2 s with only the countdown moving";

  scroll.SetOffset(0);
  Step();
  // The glow starts over after its delay.
  RunFor(0.6f);
  moves("back in sight");

  // Hidden in sight, as the cell hides it while the train drives, its smoke stands still.
  Node& shown = *view->GetNode().Find("Road/Content/Step0/Train");
  const auto puffScales = [&shown] {
    std::vector<float> scales;
    for (const auto& puff : shown.Find("Body/FixedSmoke")->Children()) scales.push_back(puff->Scale().x);
    return scales;
  };
  shown.SetActive(false);
  // The step after hiding comes before the measurement, so the scales compared are those of a
  // train that is already hidden.
  Step();
  const std::vector<float> hidden = puffScales();
  RunFor(0.6f);
  EXPECT_EQ(puffScales(), hidden) << "the hidden train's smoke puffs on";
  shown.SetActive(true);
  Step();
  moves("shown again");
}

TEST_F(JourneySceneViewTest, APassBoughtWhileThePassesInvitationIsInSightOpensTheGoldTrack) {
  // So short a road that every item is in sight, the blank space after the invitation too.
  Start(Season::State(1, 0), 3600, {2});
  Open(1);
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("JourneyUnlockChestCell") != nullptr; }, 5));
  ASSERT_NE(host.FindVisible("Footer/Activate"), nullptr);
  // The gold track's name over the road offers the pass too, until it is bought.
  Tap("JourneyHeaderCell/GoldPass");
  RunFor(0.5f);
  EXPECT_EQ(claims->passOffers, std::vector<std::string>{"ticket"});
  // OnUnlockTicketUpdated takes no argument, so the model has to know of the pass before the view
  // is told.
  Model().UpdateTicketType(JourneyTicket::Gold);
  view->OnUnlockTicketUpdated();
  RunFor(3);
  EXPECT_EQ(host.FindVisible("JourneyUnlockChestCell"), nullptr);
  EXPECT_EQ(host.FindVisible("Footer/Activate"), nullptr) << "the unlock stopped halfway";
  EXPECT_EQ(host.FindVisible("Blocker/Shield"), nullptr);
  EXPECT_FALSE(host.FindVisible("JourneyHeaderCell/GoldPass")->Get<Button>().IsInteractable())
      << "the pass is still offered to its owner";
}

TEST_F(JourneySceneViewTest, ARewardThatCannotBeCollectedSaysWhyAndAChestShowsWhatItHolds) {
  Season season(3600, {1, 1, 1});
  // The last step's gold reward comes in a chest of two rewards.
  auto& chest = *season.config.steps.back()->step_reward_gold;
  chest.chest_skin = "chest_1-2";
  // Season::Reward builds a whole step reward; its first entry alone is moved over, which gives
  // the chest a second reward beside its own.
  chest.rewards.push_back(std::move(Season::Reward(0, 40)->rewards.front()));
  Model().Update(season.event, season.config);
  auto state = Season::State(2, 0);
  state.claimed_reward_ids = {1};
  Model().UpdateUserState(&state);
  Open(2);
  JourneyTooltipSceneView& tooltips = *host.FindVisible("Tooltips")->TryGet<JourneyTooltipSceneView>();

  // Gold rewards are ids from 100, free ones from 1; the step of index 1 is the player's.
  const auto reward = [&](int step, bool isGold) {
    const JourneyStepModel& model = Model().ProgressModel().steps.at(step);
    return isGold ? model.passRewardModel : model.freeRewardModel;
  };
  struct Case {
    int step;
    bool isGold;
    bool hasPass;
    const char* text;
  };
  // A player at step 2 has reached the indices 0 and 1. A gold reward without a pass asks for the
  // pass alone if its step is reached, and for both the step and the pass if not; once the pass is
  // owned, an unreached gold reward reads like a free one.
  for (const Case& each : {Case{0, false, false, "Activate to unlock this reward."},
                           Case{1, true, false, "Activate the Gold Pass to collect this reward!"},
                           Case{2, true, false, "Reach this step and activate the Gold Pass to collect it."},
                           Case{2, true, true, "Reach this step to collect this reward."},
                           Case{2, false, false, "Reach this step to collect this reward."}}) {
    Model().UpdateTicketType(each.hasPass ? JourneyTicket::Gold : JourneyTicket::None);
    EXPECT_EQ(tooltips.GetTooltipText(each.step <= 1, *reward(each.step, each.isGold)), each.text)
        << "step " << each.step << (each.isGold ? " gold" : " free") << (each.hasPass ? " with a pass" : "");
  }
  Model().UpdateTicketType(JourneyTicket::None);

  // The road's last gold reward is a chest not yet reached: its question mark shows both of its rewards.
  ASSERT_TRUE(RunUntil([&] { return host.FindVisible("Step2/Gold/Question") != nullptr; }, 5));
  Tap("Step2/Gold/Question");
  RunFor(1);
  const Node* bubble = host.FindVisible("Tooltips/RewardsLeft/Bubble");
  ASSERT_NE(bubble, nullptr) << "the chest's contents did not show";
  EXPECT_EQ(host.FindVisible("Tooltips/RewardsLeft/Rewards")->Children().size() > 1, true);
  // The road stands still under the bubble, which closes by itself.
  EXPECT_FALSE(host.FindVisible("Road")->Get<ScrollView>().IsScrollable());
  RunFor(6);
  EXPECT_EQ(host.FindVisible("Tooltips/RewardsLeft/Bubble"), nullptr);
  EXPECT_TRUE(host.FindVisible("Road")->Get<ScrollView>().IsScrollable());
  Tap("Step2/Free");
  RunFor(1);
  ASSERT_NE(host.FindVisible("Tooltips/Text/Bubble"), nullptr);
  EXPECT_EQ(host.FindVisible("Tooltips/Text/Bubble/Text")->Get<Text>().GetText(),
            "Reach this step to collect this reward.");
}

}  // namespace
}  // namespace Kelvo::Lumora::Journey
