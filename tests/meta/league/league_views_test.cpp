#include <gtest/gtest.h>

#include "app/player/player_model.h"
#include "engine/scene/templates.h"
#include "engine/widgets/scroll_view.h"
#include "kit/time/countdown_timer.h"
#include "meta/league/model/league_model.h"
#include "meta/league/view/base_league_popup.h"
#include "meta/league/view/league_list.h"
#include "meta/league/view/league_multiplier_view.h"
#include "protocol/messages.h"
#include "tests/meta/main_scene/event_scene_test.h"
#include "tests/support/window_pictures.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::League {

// An event league's list and popup over the tiered league's model, as a league that derives them names its own.
class TestLeagueAdapter final : public BaseLeagueAdapter {
 private:
  BaseLeagueModel& Model() override { return *_league; }
  Inject<LeagueModel> _league{this};
};

class TestLeaguePopup final : public BaseLeaguePopup {
 private:
  BaseLeagueModel& Model() override { return *_league; }
  Inject<LeagueModel> _league{this};
};

namespace {

const ViewRegistration<TestLeagueAdapter, TestLeaguePopup> Registration;

// Records what the popup asks of its controller, and claims as it is told.
struct FakeController final : Object, IBaseLeaderboardPopupDelegate {
  Task<> OnDismissClick(bool) override {
    ++dismissals;
    co_return;
  }
  void OnTimerExpired() override {}
  void OnPanelConfigured(BaseLeaderboardPanelType panel) override { configured = panel; }
  void OnPanelDidShow(BaseLeaderboardPanelType) override {}
  void OnInteraction(BaseLeaderboardPanelType) override {}
  void OnPlayButtonClicked() override { ++plays; }
  Task<> OnParticipationRewardClaimed(Shop::RewardList rewards) override {
    participation = std::move(rewards);
    co_return;
  }
  Task<> OnChestRewardClaimed(Shop::ChestAnimationData data, std::function<void()> onStart) override {
    chest = std::move(data);
    onStart();
    co_return;
  }
  Task<std::vector<LeagueLeaderboardData>> FetchLeaderBoard() override { co_return rows; }
  Task<std::optional<Shop::RewardList>> RequestClaimAndExit() override {
    ++claims;
    co_return claimed;
  }
  Task<bool> HasConnection() override { co_return true; }

  std::vector<LeagueLeaderboardData> rows;
  std::optional<Shop::RewardList> claimed;
  std::optional<BaseLeaderboardPanelType> configured;
  std::optional<Shop::RewardList> participation;
  std::optional<Shop::ChestAnimationData> chest;
  int dismissals = 0;
  int plays = 0;
  int claims = 0;
};

constexpr std::string_view Ranking = R"(
  <TestLeagueAdapter name="Ranking" row="LeagueRow" size="1000 1000">
    <ScrollView name="List" with="RecyclingList" size="1000 1000">
      <Node name="Content" stretch="x"/>
      <Include template="LeagueStickyRow" name="Sticky"/>
    </ScrollView>
  </TestLeagueAdapter>)";

class LeagueViewsTest : public MainScene::EventSceneTest {
 protected:
  LeagueViewsTest() {
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<LeagueModel>();
    game->Bind<Ui::ViewHierarchyManager>();
    game->Build();
  }

  // A group of `count` in which the player holds `rank`, rewarded as the ranks' chests go.
  std::vector<LeagueLeaderboardData> Group(int count, int rank, bool ended = false) {
    LeagueModel& league = game->Resolve<LeagueModel>();
    Wire::EventT event;
    event.event_id = 3'000'000'001;
    event.event_type = Wire::EventType::LEAGUE;
    event.event_duration_seconds = ended ? 0 : 3600;
    event.eligible_to_join = true;
    league.ApplyData(event);
    if (ended) league.leagueData.FinishEvent();
    Wire::LeagueLeaderBoardResponseT response;
    response.league_event_id = event.event_id;
    response.leader_board_id = 7;
    const int64_t me = game->Resolve<Player::PlayerModel>().Id();
    for (int place = 1; place <= count; ++place) {
      auto row = std::make_unique<Wire::LeagueLeaderBoardRankT>();
      row->rank = static_cast<std::int8_t>(place);
      row->score = static_cast<std::int16_t>(200 - place);
      row->profile = std::make_unique<Wire::UserProfileSlimT>();
      row->profile->user_id = place == rank ? me : 1000 + place;
      row->profile->name = place == rank ? "Me" : fmt::format("Bot {0}", place);
      row->profile->avatar = std::make_unique<Wire::UserAvatarT>();
      row->reward = std::make_unique<Wire::LeagueRankRewardT>();
      row->reward->chest_type = place == 1 ? Wire::LeagueChestType::GOLD : Wire::LeagueChestType::NONE;
      auto coins = std::make_unique<Wire::ItemT>();
      coins->data.Set(Wire::CoinT{.amount = 50});
      row->reward->reward.push_back(std::move(coins));
      response.ranking.push_back(std::move(row));
    }
    league.SetLeaderboardData(response);
    league.myRank = rank;
    std::vector<LeagueLeaderboardData> rows;
    for (const LeagueLeaderBoardRankModel& row : league.leaderBoard.rankList) {
      rows.push_back(*league.leaderBoard.GetUserRankData(row.userId, row.userId == me));
    }
    return rows;
  }
};

int TopRow(const RecyclingList& list) {
  for (int index = 0; index < list.Count(); ++index) {
    if (list.ItemTop(index) + list.ItemHeight(index) > list.Scroll().Offset() + 1) return index;
  }
  return -1;
}

// The list scrolls so that the player is the third row from the top, and a rank beyond the rows to the last.
TEST_F(LeagueViewsTest, ShowingThePlayerPutsTheirRowThirdFromTheTop) {
  // The last row can come no higher than the bottom of the window: 30 rows of 182 in a window of 1000.
  for (const auto& [rank, top] : std::vector<std::pair<int, int>>{{1, 0}, {3, 0}, {10, 7}, {40, 24}}) {
    const auto adapter = ShowXml<TestLeagueAdapter>(std::string(Ranking));
    Step();
    std::vector<LeagueLeaderboardData> rows = Group(30, std::min(rank, 30));
    game->Resolve<LeagueModel>().myRank = rank;
    adapter->SetDataAndResetItems(rows);
    Step();
    adapter->ShowUser();
    Step();
    EXPECT_EQ(TopRow(adapter->List()), top) << "rank " << rank;
    adapter->GetNode().Destroy();
    Step();
  }
}

// A player below the first screen is pinned to the bottom; once their row is in sight the copy goes, and once it has
// scrolled past the top the copy is pinned there.
TEST_F(LeagueViewsTest, TheStickyRowFollowsThePlayersRowOutOfSight) {
  const auto adapter = ShowXml<TestLeagueAdapter>(std::string(Ranking));
  Step();
  adapter->SetDataAndResetItems(Group(30, 12));
  Step();
  adapter->ShowStickyInFirstLaunchIfNotVisible();
  LeagueStickyCell& sticky = adapter->Sticky();
  ASSERT_TRUE(sticky.IsShown());
  EXPECT_FLOAT_EQ(sticky.GetNode().AnchoredPosition().y, -1000 + LeagueListAdapter::CellHeight - 10);
  EXPECT_EQ(sticky.GetNode().Find("Name")->Get<Text>().GetText(), "Me");

  adapter->List().Scroll().SetOffset(11 * LeagueListAdapter::CellHeight - 400);
  Step();
  EXPECT_FALSE(sticky.IsShown()) << "the row itself is in sight";
  adapter->List().Scroll().SetOffset(11 * LeagueListAdapter::CellHeight + 120);
  Step();
  ASSERT_TRUE(sticky.IsShown());
  EXPECT_FLOAT_EQ(sticky.GetNode().AnchoredPosition().y, 0);
  adapter->List().Scroll().SetOffset(25 * LeagueListAdapter::CellHeight);
  Step();
  EXPECT_TRUE(sticky.IsShown()) << "the row has been recycled, and the copy stays where it went";
  EXPECT_FLOAT_EQ(sticky.GetNode().AnchoredPosition().y, 0);
}

constexpr std::string_view PopupXml = R"(
  <TestLeaguePopup stretch="both">
    <Node name="Body" stretch="both">
      <Node name="Content" with="ScaleIn" stretch="both">
        <Button name="Close" size="100"/>
        <Button name="InfoButton" size="100"/>
        <Button name="Back" size="100"/>
        <BaseLeagueIntroPanel name="Intro" stretch="both">
          <Button name="Play" size="300 100">
            <Node name="Content"/>
            <Include template="LoadingCircle" name="LoadingCircle"/>
          </Button>
          <Include template="EventPreview" name="Preview"/>
        </BaseLeagueIntroPanel>
        <BaseLeagueInfoPanel name="Info" stretch="both"/>
        <BaseLeagueDetailPanel name="Leaderboard" stretch="both">
          <Include template="LeagueMultiplierStrip" name="Multipliers" anchor="top"/>
          %RANKING%
        </BaseLeagueDetailPanel>
        <BaseLeagueResultPanel name="Result" stretch="both">
          <Text name="Description" size="600 100"/>
          %RANKING%
          <Button name="Claim" size="300 100"><Text name="Label" stretch="both"/></Button>
        </BaseLeagueResultPanel>
      </Node>
    </Node>
  </TestLeaguePopup>)";

class LeaguePopupTest : public LeagueViewsTest {
 protected:
  // Puts it on the screen, where it fills the panel of the league's state.
  Ref<TestLeaguePopup> Create() {
    std::string xml(PopupXml);
    for (size_t at = xml.find("%RANKING%"); at != std::string::npos; at = xml.find("%RANKING%")) {
      xml.replace(at, 9, Ranking);
    }
    const auto popup = ShowXml<TestLeaguePopup>(xml);
    popup->SetDelegate(controller.Get());
    popup->SetData(Ui::IPopupData());
    return popup;
  }
  Ref<TestLeaguePopup> Open() {
    const auto popup = Create();
    RunUntil([this] { return controller->configured.has_value(); }, 5);
    RunFor(1);
    return popup;
  }

  Ref<FakeController> controller = game->Make<FakeController>();
};

// The panel follows the league: the intro without a group, the ranking with one, the result once it has ended.
TEST_F(LeaguePopupTest, OpensOnThePanelOfTheLeaguesState) {
  EXPECT_EQ(Open()->CurrentPanel(), BaseLeaderboardPanelType::Intro);
  controller->configured.reset();
  controller->rows = Group(30, 5);
  const auto running = Open();
  EXPECT_EQ(running->CurrentPanel(), BaseLeaderboardPanelType::Leaderboard);
  EXPECT_EQ(running->GetNode().Find("Leaderboard/Ranking")->Get<TestLeagueAdapter>().List().VisibleHolders().size(),
            6u);
  controller->configured.reset();
  controller->rows = Group(30, 5, true);
  const auto ended = Open();
  EXPECT_EQ(ended->CurrentPanel(), BaseLeaderboardPanelType::Result);
  EXPECT_FALSE(ended->GetNode().Find("Close")->IsActiveSelf()) << "a result is claimed, not dismissed";
}

// The rows that a reply fills bring pages of avatars and of the league's art that no frame has drawn: in a window the
// ranking shows once they are decoded, in a running league and in an ended one.
TEST_F(LeaguePopupTest, ItsRankingShowsOnceTheRowsPicturesAreDecoded) {
  const Testing::WindowPictures pictures(scope);
  for (const bool ended : {false, true}) {
    controller->configured.reset();
    controller->rows = Group(30, 5, ended);
    const auto popup = Create();
    const char* ranking = ended ? "Result/Ranking/List/Content" : "Leaderboard/Ranking/List/Content";
    EXPECT_TRUE(Testing::ShowsWithItsPicturesReady(
        [this] { Step(); }, [&] { return controller->configured ? host.FindVisible(ranking) : nullptr; }))
        << (ended ? "ended" : "running");
    popup->GetNode().Destroy();
    Step();
  }
}

// A claim that failed, whether it timed out or the server refused it, pays nothing and closes the popup; one that
// succeeded plays the rank's chest from the player's row, or else the rank's rewards.
TEST_F(LeaguePopupTest, AFailedClaimPlaysNoRewardAndASuccessfulOneItsRanksReward) {
  for (const int rank : {1, 5}) {
    for (const bool succeeded : {false, true}) {
      controller->configured.reset();
      controller->chest.reset();
      controller->participation.reset();
      controller->dismissals = 0;
      controller->rows = Group(30, rank, true);
      controller->claimed = succeeded ? std::optional(Shop::RewardList(1)) : std::nullopt;
      const auto popup = Open();
      Tap("Result/Claim");
      RunFor(0.5f);
      Tap("Result/Claim");
      RunFor(0.5f);
      const std::string name = fmt::format("rank {0}, {1}", rank, succeeded ? "paid" : "failed");
      EXPECT_EQ(controller->dismissals, succeeded ? 0 : 1) << name;
      EXPECT_EQ(controller->chest.has_value(), succeeded && rank == 1) << name;
      EXPECT_EQ(controller->participation.has_value(), succeeded && rank == 5) << name;
      if (controller->participation) EXPECT_EQ(controller->participation->size(), 1u) << "the rank's own rewards";
      popup->GetNode().Destroy();
      Step();
    }
  }
  EXPECT_EQ(controller->claims, 4) << "a second tap claims nothing";
}

}  // namespace
}  // namespace Kelvo::Lumora::League
