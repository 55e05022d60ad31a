#include "app/popups/level/insufficient_booster_popup.h"
#include "app/popups/level/new_blocker_tutorial_popup.h"
#include "app/popups/level/play_on_popup.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "tests/meta/main_scene/header_test.h"
#include "tutorials/i_tutorial_controller.h"
#include "ui/popups/popup_canvas_view.h"
#include "ui/popups/popup_provider.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Popups {
namespace {

using Game::BlockerType;

struct FakeClock final : Object, Game::ITimerBlockerController {
  bool IsTimerSet() const override { return true; }
  Task<> TryShow() override { return {}; }
  void Pause(bool) override { isRunning = false; }
  void Resume() override { isRunning = true; }
  float GetPlayOnAddDuration() const override { return 0; }
  Task<> AddPlayOnDuration() override { return {}; }
  void SetTopBarVisibility(bool) override {}
  Task<> HideBar(float) override { return {}; }
  Task<> AwaitAnims() override { return {}; }

  bool isRunning = true;
};

struct NoTutorials final : Object, Tutorials::ITutorialController {
  Task<> StartTutorial(Tutorials::TutorialType) override { return {}; }
  void CancelTutorial() override {}
  Task<> GetTutorialCompleteAwaiter() override { return {}; }
  bool IsTutorialStepsRunning() const override { return false; }
  Tutorials::TutorialType CurrentTutorialType() const override { return {}; }
  bool IsAlternativeLevelCompleteFlowActive(int) const override { return false; }
  bool IsAlternativeLevelCompleteFlowCompleted(int) const override { return false; }
  bool ShouldDisableGameExitButton() const override { return false; }
};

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
  }

  void StartQueue(std::string_view context) {
    game->Resolve<IQueueController>().SwitchContext(context);
    game->Resolve<IQueueController>().Start();
  }

  Ref<FakeClock> clock = game->Make<FakeClock>();
};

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
  const Task<bool> answer = game->Resolve<NewBlockerTutorialPopupController>().ShowPopup();
  RunFor(1);
  EXPECT_EQ(Shown("Unlocked"), "Frog, Ice and Chain unlocked!");
  EXPECT_EQ(Shown("Progress/Label"), "2/3");
  EXPECT_LT(host.FindVisible("FrogBlocker")->WorldPosition().x, host.FindVisible("ChainBlocker")->WorldPosition().x);
  EXPECT_FALSE(host.FindVisible("BombBlocker"));
  Tap("Play");
  EXPECT_TRUE(Await(answer));
}

TEST_F(LevelPopupsTest, NothingCanBeBoughtWhileTheStreakRunsDown) {
  PlayOnPopupData data;
  data.contents = {.showQueue = {PlayOnTryAgainContent::CollectableArea, PlayOnTryAgainContent::League},
                   .streak = League::LeagueMultiplierViewData{.stage = 2}};
  const auto task = game->Make<App::PopupTask>(PopupType::PlayOnPopup, data);
  task->Run().RunSilent();
  const Ref<PlayOnPopup> popup = Await(task->GetPopup<PlayOnPopup>());
  std::string presses;
  popup->StayClicked.Subscribe(popup.Get(), [&] { presses += "stay "; });
  popup->Declined.Subscribe(popup.Get(), [&] { presses += "declined "; });

  RunFor(1);
  Tap("Decline");
  RunFor(1);
  EXPECT_EQ(Shown("Message"), "Your multiplier will be reset!");
  Tap("Stay");
  Tap("Decline");
  RunFor(0.2f);
  Tap("Stay");
  EXPECT_EQ(presses, "stay ");
  RunFor(0.5f);
  EXPECT_EQ(presses, "stay declined ");
}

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
