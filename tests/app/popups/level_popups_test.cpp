/*
 * Opens the popups that surround a level and works them by tapping, then checks the visible text,
 * the level clock and what was reported. The popups, their controllers and the stakes of the
 * events are real, while the clock, the device and the events' controllers and analytics are
 * fakes. Tests that go through a popup controller first call StartQueue with the context they play
 * in; OpenLostContent runs a popup task directly instead. Time moves only through RunFor and
 * Await, so each tap is followed by a run long enough for the popup to react.
 */
#include "app/popups/level/game_exit_confirmation_popup.h"
#include "app/popups/level/insufficient_booster_popup.h"
#include "app/popups/level/level_stakes.h"
#include "app/popups/level/new_blocker_tutorial_popup.h"
#include "app/popups/level/play_on_popup.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/session/i_game_controller_listener.h"
#include "board/session/i_single_player_blockers_controller.h"
#include "meta/knights/i_knights_challenge_analytics.h"
#include "meta/knights/i_knights_challenge_main_controller.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_installer.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/ladybug/i_lady_bug_analytics.h"
#include "meta/ladybug/i_lady_bug_league_controller.h"
#include "meta/ladybug/i_lady_bug_main_controller.h"
#include "meta/ladybug/lady_bug_installer.h"
#include "meta/ladybug/model/lady_bug_match_model.h"
#include "meta/league/i_league_analytics.h"
#include "meta/league/i_league_main_controller.h"
#include "meta/league/league_installer.h"
#include "tests/board/session/level_fakes.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/meta/main_scene/header_test.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Game::BlockerType;

using Fakes::FakeClock;
using Fakes::NoTutorials;

// A knights challenge whose files are there, and no other event; the level that it follows, and what it reports.
struct KnightsOnly final : Object,
                           Knights::IKnightsChallengeMainController,
                           Knights::IKnightsChallengeAnalytics,
                           League::ILeagueMainController,
                           League::ILeagueAnalytics,
                           LadyBug::ILadyBugLeagueController,
                           LadyBug::ILadyBugMainController,
                           LadyBug::ILadyBugAnalytics,
                           Game::ISinglePlayerBlockersController,
                           Game::IGameControllerListener {
  void OnLevelStarted() override {}
  void OnLevelCompleted() override {}
  void OnLevelFailed() override {}
  void Update() override {}
  void SetAssetStatus(bool) override {}
  Task<> TryShow() override { return {}; }
  Task<bool> AreAssetsDownloaded() override { return Completed(true); }
  void LogIntroOpen() override {}
  void LogChallengeOpen() override {}
  void LogInfoOpen() override {}
  void LogJoin(bool) override {}
  void LogPointWin(int) override {}
  void LogWin() override {}
  void LogTie() override {}
  void LogLose() override {}
  void LogPlayOn(int) override {}
  // Only this overload records anything. The one that takes a number stays silent, so a loss of
  // points in the reports can only be the knights'.
  void LogPointLose() override { reports += "knights points lost "; }
  // The data is empty here, so a test that wants a streak puts its own into LostContents.
  League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const override { return {}; }
  Task<bool> AreAssetsReady() override { return Completed(false); }
  bool IsAnyLadyBugEventActive() const override { return false; }
  void GameIconUpdate() override {}
  void TryToSyncProgressPoint() override {}
  Task<> TryShowProgressEventIntro() override { return {}; }
  Task<> ShowIntroPopup(bool) override { return {}; }
  Task<> TryToUpdateProgress() override { return {}; }
  // Cost and location are written out, so a test can tell this play-on from the jar's, which names
  // the bugs and the cost.
  void LogPlayOnLeague(int cost, std::string_view location) override {
    reports += fmt::format("ladybug league play-on {0} at {1} ", cost, location);
  }
  void LogIntroShown() override {}
  void LogLeagueResultPanelsShown() override {}
  void OnLeagueClaim() override {}
  void OnLeagueScoreUpdate(int) override {}
  void OnLeagueJoin() override {}
  void LogPlayOnProgressBar(int capturedBugs, int cost) override {
    reports += fmt::format("ladybug jar play-on {0} bugs {1} ", capturedBugs, cost);
  }
  void LogPointLose(int) override {}
  void LogIntroPopupOpen() override {}
  void LogRewardWon(const Shop::RewardList&, int) override {}
  void LogPointWon(int) override {}
  void PauseTimer(bool) override {}
  void ResumeTimer() override {}
  const Tutorials::TileTutorialData* GetTutorialData() const override { return nullptr; }
  Tutorials::BlockerRangeTutorialData* GetRangeTutorialData() const override { return nullptr; }
  Task<> LoadAndGenerateNextLevel() override { return {}; }
  Task<> GenerateLevel() override { return {}; }
  Task<> ShowLevel() override { return {}; }
  void OnGameStart() override {}
  bool IsCelebratingWin() const override { return false; }
  Task<> OnExitConfirmed() override {
    // Leaving goes into the same string as the analytics, which lets a test check that the loss
    // was reported before the level was left.
    reports += "left ";
    return {};
  }

  // Reports are appended in the order of the calls, each ending in a space, and nothing here
  // clears them. A test that checks twice either clears the string or expects the earlier text
  // again.
  std::string reports;
};

// Adds the popup canvas, the queue's provider and the level's popup controllers to the game scope
// of the header tests. The three fakes are members with initialisers, so they exist before the
// constructor body binds them, and a test reads or changes the very objects that the popups use.
class LevelPopupsTest : public MainScene::HeaderTest {
 protected:
  LevelPopupsTest() {
    game->Bind<Ui::ViewHierarchyManager>();
    game->BindInstance<Ui::IPopupCanvas>(Show<Ui::PopupCanvasView>("PopupCanvas"));
    game->Bind<Ui::PopupProvider, Ui::IPopupProvider>();
    game->BindInstance<Game::ITimerBlockerController>(clock);
    game->Bind<NoTutorials, Tutorials::ITutorialController>();
    game->Bind<Game::GameModel>();
    game->Bind<Shop::InGameCostsModel>();
    game->Bind<Tutorials::NewBlockerTutorialModel>();
    game->Bind<InsufficientBoosterPopupController>();
    game->Bind<NewBlockerTutorialPopupController>();
    game->BindInstance<INetworkChecker>(device);
    game->Bind<GenericTextPopupController>();
    game->Bind<BadNetworkPopupController, IBadNetworkPopupController>();
    // One object stands behind all nine interfaces, so whatever the events report ends up in a
    // single ordered string.
    game->BindInstance<Knights::IKnightsChallengeMainController, Knights::IKnightsChallengeAnalytics,
                       League::ILeagueMainController, League::ILeagueAnalytics, LadyBug::ILadyBugLeagueController,
                       LadyBug::ILadyBugMainController, LadyBug::ILadyBugAnalytics,
                       Game::ISinglePlayerBlockersController, Game::IGameControllerListener>(events);
    // The stakes come from the events' own installers, so what a player can lose is worked out by
    // the real code on top of the fake controllers.
    LadyBug::InstallLadyBugLevelStakes(*game);
    Knights::InstallKnightsChallengeLevel(*game);
    League::InstallLeagueLevelStake(*game);
    game->Bind<LevelStakes>();
    game->Bind<GameExitConfirmationPopupController>();
  }

  void StartQueue(std::string_view context) {
    // The context is chosen before the queue starts, so that nothing runs under a previous one.
    game->Resolve<IQueueController>().SwitchContext(context);
    game->Resolve<IQueueController>().Start();
  }

  // Data is the popup's own data type and needs a contents member. The contents are taken by
  // value, so a caller can open several popups with the same ones. The task is started without
  // being awaited, and the wait is for the popup view instead, because the test still has to press
  // its buttons.
  template <class Data>
  Ref<LostContentPopup> OpenLostContent(PopupType type, LostContents contents) {
    Data data;
    data.contents = std::move(contents);
    const auto task = game->Make<App::PopupTask>(type, std::move(data));
    task->Run().RunSilent();
    return Await(task->template GetPopup<LostContentPopup>());
  }

  Ref<FakeClock> clock = game->Make<FakeClock>();
  Ref<MainScene::FakeDevice> device = game->Make<MainScene::FakeDevice>();
  Ref<KnightsOnly> events = game->Make<KnightsOnly>();
};

// The offer stops the clock while it is open, whether the level is running or lost. Closing it
// starts the clock again only for the running level: the first pass ends with the clock running,
// the second with it stopped.
TEST_F(LevelPopupsTest, TheBoosterOfferRestartsTheClockOnlyOfALevelInProgress) {
  StartQueue(App::QueueContexts::Game);
  auto& level = game->Resolve<Game::GameModel>();
  for (const bool isLost : {false, true}) {
    isLost ? level.Fail() : level.Start();
    const Task<> shown = game->Resolve<InsufficientBoosterPopupController>().ShowPopup(BoosterType::ExtraSlot);
    RunFor(1);
    EXPECT_EQ(Shown("Purchase/Label"), "<sprite name=coin> 450");
    EXPECT_FALSE(clock->isRunning);
    Tap("Close");
    Await(shown);
    EXPECT_EQ(clock->isRunning, !isLost);
  }
}

TEST_F(LevelPopupsTest, NewBlockersAreIntroducedInTheBuildViewToo) {
  StartQueue(App::QueueContexts::TownBuild);
  game->Resolve<Tutorials::NewBlockerTutorialModel>().Set(
      {.currentLevel = 2,
       .totalLevels = 3,
       .rewardCoins = 150,
       .newBlockerTypes = {BlockerType::FrogBlocker, BlockerType::IceBlocker, BlockerType::ChainBlocker}});
  // The answer stays pending while the popup is open, so it is kept and awaited only after Play
  // has been tapped.
  const Task<bool> answer = game->Resolve<NewBlockerTutorialPopupController>().ShowPopup(/*holdQueue=*/false);
  RunFor(1);
  // The names follow the order of the list, with "and" before the last one.
  EXPECT_EQ(Shown("Unlocked"), "Frog, Ice and Chain unlocked!");
  EXPECT_EQ(Shown("Progress/Label"), "2/3");
  // The pictures keep the list's order from left to right, and a blocker that is not in the list
  // must not be visible.
  EXPECT_LT(host.FindVisible("FrogBlocker")->WorldPosition().x, host.FindVisible("ChainBlocker")->WorldPosition().x);
  EXPECT_FALSE(host.FindVisible("BombBlocker"));
  Tap("Play");
  EXPECT_TRUE(Await(answer));
}

// Runs the same presses through the play-on popup and the exit popup, since both show lost
// contents in the same way. With two entries in the queue, the first Decline only moves on from
// the life's panel to the streak's, and the popup reports nothing yet.
TEST_F(LevelPopupsTest, NothingCanBeBoughtOrClosedWhileTheStreakRunsDown) {
  LostContents contents{.showQueue = {PlayOnTryAgainContent::LoseLife, PlayOnTryAgainContent::League},
                        .streak = League::LeagueMultiplierViewData{.stage = 2}};
  // The entries have to be found before a popup is opened, because each popup gets its own copy of
  // the contents.
  game->Resolve<LevelStakes>().FindEntries(contents);
  for (const PopupType type : {PopupType::PlayOnPopup, PopupType::GameExitConfirmationPopup}) {
    const Ref<LostContentPopup> popup = type == PopupType::PlayOnPopup
                                            ? OpenLostContent<PlayOnPopupData>(type, contents)
                                            : OpenLostContent<GameExitConfirmationPopupData>(type, contents);
    std::string presses;
    // Both handlers write into one string, so the checks below cover the order of the presses as
    // well as their number.
    popup->StayClicked.Subscribe(popup.Get(), [&] { presses += "stay "; });
    popup->Declined.Subscribe(popup.Get(), [&] { presses += "declined "; });

    RunFor(1);
    Tap("Decline");
    RunFor(1);
    EXPECT_EQ(Shown("Message"), "Your multiplier will be reset!");
    Tap("Stay");
    // This Decline is on the last panel and starts the streak running down. The Stay tapped 0.2
    // seconds later must be ignored, so the string still holds only the earlier "stay ". By 0.7
    // seconds the run-down is over and the decline is reported once.
    Tap("Decline");
    RunFor(0.2f);
    Tap("Stay");
    EXPECT_EQ(presses, "stay ") << popup->GetNode().Name();
    RunFor(0.5f);
    EXPECT_EQ(presses, "stay declined ") << popup->GetNode().Name();
    // The presses only raise events and leave the popup open, so it is dismissed here before the
    // next type is opened.
    Await(popup->Dismiss());
  }
}

TEST_F(LevelPopupsTest, LeavingLosesTheKnightsPointsAndWhatCannotBeLostIsNotAsked) {
  // The exit asks about the knights' points only with the event's files there, the user in a
  // challenge and a score to lose, so all of these are set up before Exit is called.
  Downloaded("KnightsChallenge");
  StartQueue(App::QueueContexts::Game);
  game->Resolve<Game::GameModel>().Start();
  game->Resolve<Knights::KnightsChallengeModel>().userState = Knights::KnightsChallengeUserState::InChallenge;
  auto& points = game->Resolve<Knights::KnightsChallengeGameModel>();
  points.ApplyData({30, 20});
  points.UpdateScore();
  MainScene::IGameExitListener& exit = game->Resolve<GameExitConfirmationPopupController>();

  exit.Exit();
  RunFor(1);
  EXPECT_EQ(Shown("EventsLoseContent/Info"), "You will lose the points that this level is worth!");
  Tap("Decline");
  RunFor(1);
  // The first Decline gives up the points on screen only. Nothing is reported or lost until the
  // last panel has been declined too.
  EXPECT_EQ(events->reports, "") << "the life's panel comes second";
  Tap("Decline");
  RunFor(1);
  // The loss is reported before the level is left, and the score is back at 0.
  EXPECT_EQ(events->reports, "knights points lost left ");
  EXPECT_EQ(points.Score(), 0);

  // Now nothing can be lost: the score is already 0 and the life is infinite. Exit therefore
  // leaves at once, adding one more "left " with no second report of lost points and no popup.
  game->Resolve<Game::GameModel>().didLevelStartWithInfiniteLife = true;
  exit.Exit();
  RunFor(0.1f);
  EXPECT_EQ(events->reports, "knights points lost left left ");
  EXPECT_FALSE(host.FindVisible("GameExitConfirmationPopup"));
}

// The streak's popup tells its play-on as the ladybug league's, bought for the multiplier; the events' panel tells the
// jar's with the bugs at stake, and leaves the league to the jar's routing.
TEST_F(LevelPopupsTest, TheLadyBugPlayOnsSayWhatWasAtStake) {
  // The jar's report takes its count from the match model, so the 3 set here comes back as "3
  // bugs". Both calls pass the same list of events; the content in the first argument decides
  // whether the league or the jar is told.
  game->Resolve<LadyBug::LadyBugMatchModel>().capturedBugs = 3;
  auto& stakes = game->Resolve<LevelStakes>();
  stakes.LogPlayOn(PlayOnTryAgainContent::LadyBugLeague, {PlayOnTryAgainContent::LadyBugProgressBar}, 250);
  EXPECT_EQ(events->reports, "ladybug league play-on 250 at multiplier ");
  events->reports.clear();
  stakes.LogPlayOn(PlayOnTryAgainContent::Events, {PlayOnTryAgainContent::LadyBugProgressBar}, 500);
  EXPECT_EQ(events->reports, "ladybug jar play-on 3 bugs 500 ");
}

// Each row sets a status and asks for one of the three popups. Maintenance overrides the popup's
// own text in all three, while without a connection each has its own message. When connected, the
// level and town popups say that the content has run out.
TEST_F(LevelPopupsTest, TheConnectionChoosesWhatTheNetworkPopupsSay) {
  StartQueue(App::QueueContexts::Town);
  auto& popups = game->Resolve<IBadNetworkPopupController>();
  const auto forLevel = [&] { return popups.ShowForLevel(false); };
  const auto forTown = [&] { return popups.ShowForTown(false); };
  const auto noNetwork = [&] { return popups.ShowNoNetwork(false); };
  constexpr std::string_view Maintenance = "We are tidying up the village. Please come back in a little while.";
  const struct {
    NetworkStatus status;
    std::function<Task<>()> show;
    std::string_view message;
  } cases[] = {
      {NetworkStatus::Maintenance, forLevel, Maintenance},
      {NetworkStatus::Maintenance, forTown, Maintenance},
      {NetworkStatus::Maintenance, noNetwork, Maintenance},
      {NetworkStatus::NotReachable, forLevel, "Connect to the internet to get more levels."},
      {NetworkStatus::Disconnected, forTown, "Connect to the internet to visit the next town."},
      {NetworkStatus::NotReachable, noNetwork, "Please check your internet connection and try again."},
      {NetworkStatus::Connected, forLevel, "You have played them all! More levels are coming soon."},
      {NetworkStatus::Connected, forTown, "You have built them all! More towns are coming soon."},
      {NetworkStatus::Connected, noNetwork, ""},
  };
  for (const auto& [status, show, message] : cases) {
    // The status is set before the popup is asked for, as the message depends on it.
    device->status = status;
    const Task<> shown = show();
    RunFor(1);
    // An empty message means that no popup is expected: with a connection there is nothing to warn
    // of, so the task must be done without any tap.
    if (message.empty()) {
      EXPECT_TRUE(shown.IsDone()) << EnumName(status);
      continue;
    }
    EXPECT_EQ(Shown("GenericTextPopup/Message"), message) << EnumName(status);
    // The popup is closed and its task awaited, so the next row does not find this one still on
    // screen.
    Tap("GenericTextPopup/Continue");
    Await(shown);
  }
}

// The stage is compared first, so the multiplier of 50 at stage 2 loses to both entries at stage
// 3. Between those two the last multiplier decides, and 9 beats 5.
TEST(EventMultiplierDataHelperTest, WarnsOfTheHighestStageAndThenTheHighestMultiplier) {
  Random random(1);
  const auto chosen =
      League::EventMultiplierDataHelper::TryToGetLeagueMultiplierViewData({{.stage = 2, .multipliers = {1, 50}},
                                                                           {.stage = 3, .multipliers = {1, 2, 9}},
                                                                           {.stage = 3, .multipliers = {1, 2, 5}}},
                                                                          random);
  EXPECT_EQ(chosen.value().multipliers.back(), 9);
}

}  // namespace
}  // namespace Kelvo::Lumora::Popups
