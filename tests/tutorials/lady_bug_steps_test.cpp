#include "analytics/tutorial_analytics.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_model.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "app/startup/game_config.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/core/i_interaction_controller.h"
#include "board/model/game_model.h"
#include "kit/time/time_model.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/ladybug/i_lady_bug_game_controller.h"
#include "meta/ladybug/i_lady_bug_tutorial_controller.h"
#include "meta/town/model/town_model.h"
#include "tests/meta/main_scene/quiet_header.h"
#include "tests/support/runtime_test.h"
#include "tutorials/framework/tutorial_step_executor.h"
#include "tutorials/game/game_scene_tutorial_helper.h"
#include "tutorials/game/game_tutorial_step.h"
#include "tutorials/game/tile_tutorial_controller.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

using Game::GameInteractionBlocker;

// The level around the ladybug's tutorial: the board's blockers, the header's buttons, the clock and the two popups.
class FakeLevel final : public Object,
                        public MainScene::QuietHeader,
                        public Game::IInteractionController,
                        public Game::ITimerBlockerController,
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

  bool IsTimerSet() const override { return true; }
  Task<> TryShow() override { return {}; }
  void Pause(bool) override { isClockRunning = false; }
  void Resume() override { isClockRunning = true; }
  float GetPlayOnAddDuration() const override { return 0; }
  Task<> AddPlayOnDuration() override { return {}; }
  void SetTopBarVisibility(bool) override {}
  Task<> HideBar(float) override { return {}; }
  Task<> AwaitAnims() override { return {}; }

  void PrepareForNewLevel() override {}
  Task<> TryShowTutorial() override { return {}; }
  void Start() override {}
  void Stop() override {}
  void Exit() override {}
  void UpdateEventModel() override {}

  Task<bool> ShowCollectableAreaPopup(int) override { return popup.GetTask(); }
  Task<bool> ShowJarPopup() override { return popup.GetTask(); }
  void Hide() override { popup.Resolve(false); }
  using QuietHeader::Hide;

  std::set<GameInteractionBlocker> blockers;
  bool hasExit = true;
  bool isClockRunning = true;
  Completion<bool> popup;
};

struct NoReports final : Object, Services::IAppsFlyerService, Services::IFirebaseController {
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  void LogEvent(std::string, Platform::Parameters) override {}
  void LogEvent(const std::string&, const Platform::Parameters&) override {}
  void LogPurchaseSuccess(const Services::PurchaseItem&, const Services::PurchaseResult&) override {}
};

// The jar's step, after the tray's: a catch holds the board with the header empty and the clock still. However that
// hold ends, by the level ending first or by a cancel, the board, the header and the clock come back, so that a level
// that goes on after a play-on still takes taps.
class LadyBugJarStepTest : public Testing::RuntimeTest {
 protected:
  LadyBugJarStepTest() {
    scope.BindInstance<MainScene::IGameHeaderController, Game::IInteractionController, Game::ITimerBlockerController,
                       LadyBug::ILadyBugGameController, LadyBug::ILadyBugTutorialController>(level);
    scope.Bind<Game::GameModel>();
    // Bound for the steps' shared base; the jar's step never reaches them.
    scope.Bind<TileTutorialController>();
    scope.Bind<TutorialStepExecutor>();
    scope.Bind<GameSceneTutorialHelper>(Ref<Node>());
    scope.Bind<Analytics::TutorialAnalytics>();
    scope.Bind<NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
    scope.Bind<Player::PlayerModel>();
    scope.Bind<App::GameConfig>();
    scope.Bind<Player::TimeModel>();
    scope.Bind<Player::MaxLifeProvider>();
    scope.Bind<Journey::JourneyMainModel, Player::ISeasonPass>();
    scope.Bind<Town::TownModel>();
    scope.Build();
    scope.Resolve<Game::GameModel>().Start();
    jarStep = MakeLadyBugSteps(*probe).at(1).task;
    jarStep->Execute();
    level->MoveToJarEvent.Raise();
  }

  bool IsHeld() const {
    return level->blockers.contains(GameInteractionBlocker::Tutorial) && !level->hasExit && !level->isClockRunning;
  }
  bool IsGivenBack() const {
    return !level->blockers.contains(GameInteractionBlocker::Tutorial) && level->hasExit && level->isClockRunning;
  }

  Ref<FakeLevel> level = scope.Make<FakeLevel>();
  Ref<TutorialTask> jarStep;
};

TEST_F(LadyBugJarStepTest, ALevelThatEndsDuringTheCatchsFlightGivesTheBoardBack) {
  RunFor(0.5f);
  ASSERT_TRUE(IsHeld());
  scope.Resolve<Game::GameModel>().Fail();
  RunFor(1.5f);
  EXPECT_TRUE(IsGivenBack());
}

TEST_F(LadyBugJarStepTest, ACancelWhileTheBoardIsHeldGivesItBack) {
  RunFor(2);
  ASSERT_TRUE(IsHeld());
  jarStep->Cancel();
  EXPECT_TRUE(IsGivenBack());
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
