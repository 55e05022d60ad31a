/*
 * Plays the level complete screen with scripted taps and checks what its labels show, when its
 * pages end and what the rewards pay. Win is the common start: it pays the win, moves the player
 * on and makes the screen ready. A test then applies a layout, starts a page as a task and runs
 * time forward between taps. The page's task stays open until the player has done what the page
 * asks for, and a separate finish call clears it away. Rewards, header and screen share one scope,
 * so a payment can be followed from the model to the labels.
 */
#include "app/player/groups/player_group_model.h"
#include "app/player/unlocks/feature_unlock_config.h"
#include "board/presentation/particles/lumora_particle_system.h"
#include "board/session/i_level_view_delegate.h"
#include "board/session/level_end/i_level_complete_view.h"
#include "board/session/level_end/level_end_view.h"
#include "board/session/level_win_rewards.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/header/game_header_builder.h"
#include "meta/profile/model/avatar_model.h"
#include "protocol/messages.h"
#include "tests/meta/main_scene/header_test.h"
#include "tests/meta/town/fake_town.h"
#include "tutorials/new_blocker_tutorial_model.h"
#include "tutorials/tutorial_model.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Game {
namespace {

using Player::FeatureUnlockCategory;
using Player::FeatureUnlockType;

struct Surroundings final : Object, ILevelViewDelegate, Ui::IPMProfilePictureProvider {
  // The answer tells the screen whether the click led to an ad, so turning `isOnline` off plays a
  // refused click.
  bool OnWatchAdClicked() override { return isOnline; }
  void OnFeatureUnlockTutorialCompleted(FeatureUnlockType) override {}
  void GetProfilePic(const Ui::ProfilePictureParams&, std::function<void(Sprite)>) override {}
  Sprite EmptyAvatarSprite() override { return {}; }
  Sprite EmptyAvatarTexture() override { return {}; }

  bool isOnline = true;
};

// The screen with the real header and flights. The player starts at level 1 with 100 coins.
class LevelCompleteScreenTest : public MainScene::HeaderTest {
 protected:
  LevelCompleteScreenTest() {
    game->Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
    game->Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
    game->Bind<Player::PlayerGroupModel>();
    game->Bind<Player::FeatureUnlockConfig>();
    game->Bind<Tutorials::TutorialModel>();
    game->Bind<Tutorials::NewBlockerTutorialModel>();
    game->Bind<Profile::AvatarModel>();
    game->Bind<Services::AdMonModel>();
    game->Bind<Ui::ScreenMetrics>();
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<LevelWinRewards>();
    game->BindInstance<Ui::IPMProfilePictureProvider>(surroundings);
    game->BindInstance<Town::ITownCanvasView>(town);
    const Ref<Ui::IParticleTarget> coins = &view->Element(MainScene::HeaderViewType::Coin);
    view->GetNode().SetLayer(140);
    // All four particle targets are the header's coin element, so a test needs no other place for
    // flights to land.
    LumoraParticleSystem::Install(*game, *screen, {coins, coins, coins, coins});
    InstallLevelEndViews(*game, *screen);
  }

  void SetUp() override {
    // The base class must set up first, because the update below needs its player.
    HeaderTest::SetUp();
    Me().Update({.updateToNextLevel = true});
  }

  ILevelCompleteView& Screen() { return game->Resolve<ILevelCompleteView>(); }
  LevelWinRewards& Rewards() { return game->Resolve<LevelWinRewards>(); }

  // The win is paid before the player moves on to the next level. The header is then built and set
  // from the models, and the screen gets its delegate before it is initialised. Tests call this
  // again for each further win, which reuses the same screen.
  void Win() {
    Rewards().PayWin();
    Me().Update({.updateToNextLevel = true});
    Header().SetHeaderSettings(MainScene::GameHeaderBuilder().Coin().Hammer().Build());
    Header().Show(0, 0).RunSilent();
    Header().SetToModelValues();
    Screen().SetDelegate(surroundings);
    Screen().Init();
    Screen().PrepareForReuse();
  }

  Ref<Surroundings> surroundings = game->Make<Surroundings>();
  Ref<FakeTown> town = game->Make<FakeTown>();
};

TEST_F(LevelCompleteScreenTest, AnAdMultipliesTheCoinsOnceAndThePrizesFlyHome) {
  Wire::AdMonConfigT config;
  config.level_complete_multiplier_rate = 2.25f;
  game->Resolve<Services::AdMonModel>().SetValue(true, true, &config);
  Win();
  Screen().ApplyLayout(true, 2.25f);
  const Task<> page = Screen().PlayLevelComplete();
  RunFor(1.5f);
  // The win is paid already, but the header still shows the old 100, since the coins have not
  // flown yet.
  EXPECT_EQ(Shown("Coins/Value"), "100");

  Tap("WatchAd");
  // After the click on the ad, a tap on Claim must not end the page, as the ad has not answered
  // yet.
  Tap("Claim");
  RunFor(1);
  EXPECT_FALSE(page.IsDone());
  // Without `didEarn` there is nothing to pay, even though the ad was clicked.
  EXPECT_EQ(Rewards().ApplyAdRewards(), std::nullopt);
  // The test marks the ad as earned itself, because no ad controller takes part here.
  game->Resolve<Services::AdMonModel>().LevelCompletePlacement()->didEarn = true;
  Screen().OnLevelCompleteAdWatchSuccess(2.25f);
  Await(page, 3);
  EXPECT_EQ(Shown("RewardPlate/Amount"), "22");
  // The plate shows the whole prize of 22, but 10 of it came with the win, so the ad adds only 12.
  // The unmultiplied 10 times 2.25 is 22.5, which is cut to 22.
  EXPECT_EQ(Rewards().ApplyAdRewards(), 12);
  // The second call finds the extra coins already paid and adds none.
  EXPECT_EQ(Rewards().ApplyAdRewards(), std::nullopt);

  Await(Screen().FinishLevelComplete(), 3);
  RunFor(1);
  // 100 + 10 + 12 = 122, reached only once the flight has landed.
  EXPECT_EQ(Shown("Coins/Value"), "122");
  EXPECT_EQ(town->hits, 1);
  EXPECT_FALSE(host.FindVisible("Celebration"));
}

TEST_F(LevelCompleteScreenTest, TheClaimSurvivesNoNetworkAndAnAdThatFailsWhileTheButtonsLeave) {
  Win();
  Screen().ApplyLayout(true, 2);
  const Task<> page = Screen().PlayLevelComplete();
  RunFor(1.5f);

  // The refused click has to leave the buttons usable, or the second tap on WatchAd would do
  // nothing.
  surroundings->isOnline = false;
  Tap("WatchAd");
  RunFor(1);
  surroundings->isOnline = true;
  Tap("WatchAd");
  // The failure arrives right after the click, with no frame between, while the buttons are still
  // on their way out. Claim has to work afterwards all the same, though WatchAd stays hidden.
  Screen().OnLevelCompleteAdWatchFail();
  RunFor(1);
  EXPECT_FALSE(host.FindVisible("WatchAd"));
  Tap("Claim");
  EXPECT_TRUE(page.IsDone());
}

TEST_F(LevelCompleteScreenTest, TheOpeningLevelsFillABarAndTheLastWaitsForATap) {
  // Each round is one more win. In round 1 the bar goes from 0/5 to 1/5 and the button reads
  // "Level 2"; in round 5 it reads "Claim".
  for (int level = 1; level <= 5; ++level) {
    Win();
    Screen().ApplyTutorialLayout();
    const Task<> page = Screen().PlayTutorialComplete(level == 5);
    RunFor(1.5f);
    EXPECT_EQ(Shown("Bar/Count"), fmt::format("{}/5", level - 1));
    EXPECT_EQ(Shown("Claim/Label"), level == 5 ? "Claim" : fmt::format("Level {}", level + 1));
    Tap("Claim");
    RunFor(5);
    // Five seconds after the tap the first four pages have ended by themselves. The fifth stays
    // open until the tap on the screen below.
    EXPECT_EQ(page.IsDone(), level < 5);
    if (level < 5) {
      EXPECT_EQ(Shown("Bar/Count"), fmt::format("{}/5", level));
      EXPECT_EQ(Shown("Hammers/Value"), std::to_string(level));
    }
    host.Tap({0, 0});
    Await(page, 1);
    Screen().FinishTutorialComplete();
  }
}

TEST_F(LevelCompleteScreenTest, AnUnlockIsCountedTowardsAndThenClaimedWithoutASecondFlight) {
  const int start = Me().NextLevel();
  // The feature unlocks two levels after the start, so the first win fills the bar to 1/2 and the
  // second completes it.
  const Player::FeatureUnlockData ice{FeatureUnlockType::Ice, FeatureUnlockCategory::Blocker, start + 2, start};
  Win();
  Screen().ApplyFeatureUnlockLayout(false, 0);
  Task<> page = Screen().PlayFeatureUnlock(ice, false);
  RunFor(1.4f);
  Tap("Claim");
  // A tap this early does not end the page. It takes a second one, once the bar has reached 1/2.
  EXPECT_FALSE(page.IsDone());
  RunFor(2);
  EXPECT_EQ(Shown("Bar/Count"), "1/2");
  Tap("Claim");
  EXPECT_TRUE(page.IsDone());
  Await(Screen().FinishFeatureUnlockComplete(ice), 3);
  EXPECT_EQ(town->hits, 1);

  Win();
  Screen().ApplyFeatureUnlockLayout(false, 0);
  page = Screen().PlayFeatureUnlock(ice, false);
  RunFor(4);
  // The second page opens where the first one ended, and moves on only after a tap.
  EXPECT_EQ(Shown("Bar/Count"), "1/2");
  Tap("Claim");
  RunFor(5);
  EXPECT_EQ(Shown("UnlockText"), "Ice unlocked!");
  Tap("Claim");
  Await(page, 1);
  // The finish is complete at once, and the town's count of hits stays at 1 from the first win.
  EXPECT_TRUE(Screen().FinishFeatureUnlockComplete(ice).IsDone());
  EXPECT_EQ(town->hits, 1);
}

TEST_F(LevelCompleteScreenTest, AFinishedPracticeRunShowsItsCoins) {
  // This is the last of three practice levels. The bar first shows the two before it, 2/3, and the
  // prize of 150 appears after the claim.
  game->Resolve<Tutorials::NewBlockerTutorialModel>().Set({.currentLevel = 3, .totalLevels = 3, .rewardCoins = 150});
  Win();
  Screen().ApplyFeatureUnlockLayout(true, 2);
  const Task<> page = Screen().PlayNewBlockerTutorial(true, true);
  RunFor(3);
  EXPECT_EQ(Shown("Bar/Count"), "2/3");
  Tap("Claim");
  RunFor(5);
  EXPECT_EQ(Shown("PrizeAmount"), "150");
  Tap("Claim");
  Await(page, 1);
  Await(Screen().FinishNewBlockerComplete(false), 1);
  EXPECT_FALSE(host.FindVisible("Celebration"));
}

TEST_F(LevelCompleteScreenTest, AFreeBoosterComesOnceWithTheWinBeforeItsLevel) {
  // Before level 5 is next there is no booster to give, however often the rewards are asked for.
  while (Me().NextLevel() < 5) {
    EXPECT_EQ(Rewards().ApplyBoosterUnlockRewards(), 0);
    Win();
  }
  // Reaching level 5 pays one booster, here an Undo. The repeated call pays 0, so the player still
  // holds exactly one.
  EXPECT_EQ(Rewards().ApplyBoosterUnlockRewards(), 1);
  EXPECT_EQ(Rewards().ApplyBoosterUnlockRewards(), 0);
  EXPECT_EQ(Me().PlayerBooster().Amount(BoosterType::Undo), 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
