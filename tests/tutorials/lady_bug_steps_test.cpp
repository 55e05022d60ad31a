#include "analytics/tutorial_analytics.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/startup/game_config.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/ladybug/i_lady_bug_game_controller.h"
#include "meta/ladybug/i_lady_bug_tutorial_controller.h"
#include "meta/town/model/town_model.h"
#include "tests/board/session/level_fakes.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/support/no_reports.h"
#include "tests/support/player_models.h"
#include "tests/support/runtime_test.h"
#include "tutorials/framework/tutorial_step_executor.h"
#include "tutorials/game/game_scene_tutorial_helper.h"
#include "tutorials/game/game_tutorial_step.h"
#include "tutorials/game/tile_tutorial_controller.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

using Game::GameInteractionBlocker;

// The level around the ladybug's tutorial: the board's blockers, the header's buttons and the two popups.
class FakeLevel final : public Object,
                        public MainScene::QuietHeader,
                        public Game::IInteractionController,
                        public LadyBug::ILadyBugGameController,
                        public LadyBug::ILadyBugTutorialController {
 public:
  void AddBlocker(GameInteractionBlocker blocker) override { blockers.insert(blocker); }
  void RemoveBlocker(GameInteractionBlocker blocker) override { blockers.erase(blocker); }
  std::set<GameInteractionBlocker> GetBlockers() const override { return blockers; }

  IGameHeaderController& SetHeaderSettings(MainScene::GameHeaderSettings settings) override {
    hasExit = settings.enableExit;
    return *this;
  }
  // Ready at once unless a test holds them.
  Task<> PicturesReady(MainScene::GameHeaderSettings) override { return headerPictures.GetTask(); }

  void PrepareForNewLevel() override {}
  Task<> TryShowTutorial() override { return {}; }
  void Start() override {}
  void Stop() override {}
  Task<> AwaitAnims() override { return {}; }
  void Exit() override {}
  void UpdateEventModel() override {}

  Task<bool> ShowCollectableAreaPopup(int) override { return Open(); }
  Task<bool> ShowJarPopup() override { return Open(); }
  void Hide() override {
    isPopupShown = false;
    popup.Resolve(false);
  }
  using QuietHeader::Hide;

  std::set<GameInteractionBlocker> blockers;
  bool hasExit = true;
  bool isPopupShown = false;
  Completion<bool> popup;
  Completion<> headerPictures = [] {
    Completion<> ready;
    ready.Resolve();
    return ready;
  }();

 private:
  Task<bool> Open() {
    isPopupShown = true;
    popup = {};
    return popup.GetTask();
  }
};

using Testing::NoReports;

// Each step holds the board with the header empty and the clock still: the tray's from its start until its popup has
// been read, the jar's from the catch until its own has. However a hold ends, by the level ending first or by a cancel,
// the board, the header and the clock come back, so that a level that goes on after a play-on still takes taps.
class LadyBugStepsTest : public Testing::RuntimeTest {
 protected:
  LadyBugStepsTest() {
    scope.BindInstance<MainScene::IGameHeaderController, Game::IInteractionController, LadyBug::ILadyBugGameController,
                       LadyBug::ILadyBugTutorialController>(level);
    scope.BindInstance<Game::ITimerBlockerController>(clock);
    scope.Bind<Game::GameModel>();
    // Bound for the steps' shared base; the ladybug's steps never reach them.
    scope.Bind<TileTutorialController>();
    scope.Bind<TutorialStepExecutor>();
    scope.Bind<GameSceneTutorialHelper>(Ref<Node>());
    scope.Bind<Analytics::TutorialAnalytics>();
    scope.Bind<NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
    Testing::BindPlayerModels(scope);
    scope.Bind<Town::TownModel>();
    scope.Build();
    scope.Resolve<Game::GameModel>().Start();
  }

  Ref<TutorialTask> Run(int step) {
    Ref<TutorialTask> task = MakeLadyBugSteps(*probe).at(step).task;
    task->Execute();
    return task;
  }

  bool IsHeld() const {
    return level->blockers.contains(GameInteractionBlocker::Tutorial) && !level->hasExit && !clock->isRunning;
  }
  bool IsGivenBack() const {
    return !level->blockers.contains(GameInteractionBlocker::Tutorial) && level->hasExit && clock->isRunning;
  }

  Ref<FakeLevel> level = scope.Make<FakeLevel>();
  Ref<Fakes::FakeClock> clock = scope.Make<Fakes::FakeClock>();
};

TEST_F(LadyBugStepsTest, ACancelOfTheTraysStepGivesTheBoardBackAndHearsNoLaterLanding) {
  const struct {
    std::string_view when;
    bool landed;
  } cases[] = {{"before the bug lands", false}, {"while its popup is read", true}};
  for (const auto& [when, landed] : cases) {
    const Ref<TutorialTask> trayStep = Run(0);
    ASSERT_TRUE(IsHeld()) << when;
    if (landed) {
      level->OnMovedToCollectableAreaEvent.Raise(4);
      RunFor(0.5f);
      ASSERT_TRUE(level->isPopupShown) << when;
    }
    trayStep->Cancel();
    EXPECT_TRUE(IsGivenBack()) << when;
    EXPECT_FALSE(level->isPopupShown) << when;
    level->OnMovedToCollectableAreaEvent.Raise(4);
    RunFor(0.5f);
    EXPECT_FALSE(level->isPopupShown) << when;
    EXPECT_TRUE(IsGivenBack()) << when;
  }
}

TEST_F(LadyBugStepsTest, ALevelThatEndsDuringTheCatchsFlightGivesTheBoardBack) {
  Run(1);
  level->MoveToJarEvent.Raise();
  RunFor(0.5f);
  ASSERT_TRUE(IsHeld());
  scope.Resolve<Game::GameModel>().Fail();
  RunFor(1.5f);
  EXPECT_TRUE(IsGivenBack());
  EXPECT_FALSE(level->isPopupShown);
}

TEST_F(LadyBugStepsTest, ACancelWhileTheCatchHoldsTheBoardGivesItBack) {
  const Ref<TutorialTask> jarStep = Run(1);
  level->MoveToJarEvent.Raise();
  RunFor(2);
  ASSERT_TRUE(IsHeld());
  ASSERT_TRUE(level->isPopupShown);
  jarStep->Cancel();
  EXPECT_TRUE(IsGivenBack());
  EXPECT_FALSE(level->isPopupShown);
}

// The header's buttons, made ready as the level opened, may have been given back while the catch kept the header
// away: it comes back once their pictures can be drawn again.
TEST_F(LadyBugStepsTest, TheHeaderComesBackOnceItsPicturesCanBeDrawn) {
  level->headerPictures = {};
  Run(1);
  level->MoveToJarEvent.Raise();
  RunFor(2);
  ASSERT_TRUE(level->isPopupShown);
  level->popup.Resolve(true);
  RunFor(1);
  EXPECT_FALSE(level->hasExit);

  level->headerPictures.Resolve();
  RunFor(1);
  EXPECT_TRUE(IsGivenBack());
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
