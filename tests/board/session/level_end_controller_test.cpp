/*
 * Checks how the level end controller handles the rewarded ad and the start of the level complete
 * animation. The project's real services are installed, while network, ads and level view are
 * fakes that the test steers. A click goes to the controller, which asks the network and the ads
 * and then tells the view the outcome. The view keeps that as text, and the ad model keeps whether
 * the multiplier was earned. Some answers come frames later, so tests step the runtime before they
 * look.
 */
#include "board/session/level_end_controller.h"

#include "analytics/tutorial_analytics.h"
#include "app/installers/project_installer.h"
#include "app/player/max_life_provider.h"
#include "board/presentation/scene/i_level_view.h"
#include "board/session/i_level_end_context.h"
#include "board/session/level_end/level_end_view.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_mon_seen_web_command.h"
#include "kit/ads/ad_tasks.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/knights/knights_challenge_game_model.h"
#include "meta/knights/knights_challenge_installer.h"
#include "meta/knights/knights_challenge_model.h"
#include "meta/town/model/town_model.h"
#include "protocol/messages.h"
#include "tests/app/player/player_test.h"
#include "tests/support/no_reports.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Game {
namespace {

// The level's view, which notes what it is told, and ads that end as the test says.
struct ViewAndAds final : Object, ILevelView, Services::IAdMonetizationController {
  Task<> PlayLevelCompleteAnim(bool canShowAd, float multiplier) override {
    // Each note replaces the one before, so `told` holds the latest message only. An empty string
    // means the view has heard nothing yet.
    told = fmt::format("page {} {}", canShowAd, multiplier);
    return {};
  }
  void OnLevelCompleteAdWatchSuccess(float multiplier) override { told = fmt::format("times {}", multiplier); }
  void OnLevelCompleteAdWatchFail() override { told = "no ad"; }
  // With `isAdReady` off, the controller finds no ad to show and the attempt ends as a failure.
  bool IsRewardedAdReady() const override { return isAdReady; }

  void SetDelegate(Weak<ILevelViewDelegate>) override {}
  Task<> PlayEntranceAnim(bool) override { return {}; }
  Task<> PlayExitAnim(bool) override { return {}; }
  Task<> PlayFailAnim() override { return {}; }
  Task<> FinishLevelCompleteAnim() override { return {}; }
  Task<> PlayTutorialLevelCompleteAnim(bool) override { return {}; }
  Task<> FinishTutorialLevelCompleteAnim() override { return {}; }
  bool IsSDKInitialized() const override { return true; }
  bool IsInterstitialReady() const override { return false; }
  // Nothing is shown and no end is reported. A test has to raise AdComplete itself to finish the
  // ad.
  void ShowRewardedAd(std::string_view) override {}
  void ShowInterstitial(std::string_view) override {}
  bool IsGrantedRewardedAd(std::string_view) const override { return false; }
  bool ConsumeRewardedAd(std::string_view) override { return true; }

  std::string told;
  bool isAdReady = true;
};

using Testing::NoReports;

// A scene that a feature asks for but the content does not have.
struct MissingContext final : Object, ILevelEndContext {
  bool ShouldPlay() const override { return wanted; }
  std::string ContextKey() const override { return "NoSuchLevelEndScene"; }

  // Off by default, so the context takes part only in the test that asks for it.
  bool wanted = false;
};

class LevelEndControllerTest : public Testing::SceneTest {
 protected:
  LevelEndControllerTest() {
    App::InstallProject(*game, dataFolder.Path(), "http://127.0.0.1:0");
    // One object answers for the network state, the web service and the popup, so a test can set
    // `status` and read back which popup was opened.
    game->BindInstance<INetworkChecker, Network::IFlatWebService, Popups::IBadNetworkPopupController>(around);
    game->BindInstance<ILevelView, Services::IAdMonetizationController>(level);
    game->BindInstance(screen->Add<LevelEndView>());
    game->Bind<NoReports, Services::IAppsFlyerService, Services::IFirebaseController>();
    game->Bind<Player::PlayerModel>();
    game->Bind<Player::MaxLifeProvider>();
    game->Bind<Journey::JourneyMainModel, Player::ISeasonPass>();
    game->Bind<Town::TownModel>();
    game->Bind<Network::AdMonSeenWebCommand>();
    game->Bind<Services::AdMonModel>();
    game->Bind<Services::AdWatchTask>();
    game->Bind<Analytics::FeatureUnlockAnalytics>();
    game->Bind<LevelEndController>();
    Knights::InstallKnightsChallengeLevel(*game);
    game->BindInstance<ILevelEndContext>(missing);
    // The bindings, including those of the knights' challenge, must be in place before the build,
    // and the ad model is resolved only after it.
    game->Build();

    Wire::AdMonConfigT config;
    config.level_complete_multiplier_limit = 1;
    // This rate comes back in the expected texts as "times 3" and "page true 3".
    config.level_complete_multiplier_rate = 3;
    game->Resolve<Services::AdMonModel>().SetValue(true, true, &config);
    // Tests start online, and one that needs no network switches it off.
    around->status = NetworkStatus::Connected;
  }

  LevelEndController& Controller() { return game->Resolve<LevelEndController>(); }
  bool DidEarn() { return game->Resolve<Services::AdMonModel>().LevelCompletePlacement()->didEarn; }

  Ref<Player::Surroundings> around = game->Make<Player::Surroundings>();
  Ref<ViewAndAds> level = game->Make<ViewAndAds>();
  Ref<MissingContext> missing = game->Make<MissingContext>();
};

TEST_F(LevelEndControllerTest, OnlyAnAdWatchedToItsEndEarnsTheMultiplier) {
  around->status = NetworkStatus::Disconnected;
  // Offline, the click is refused and a popup says why, so the view is told nothing.
  EXPECT_FALSE(Controller().OnWatchAdClicked());
  EXPECT_EQ(around->popup, "NoNetwork");

  // The answer must come after the click, which hides the buttons.
  around->status = NetworkStatus::Connected;
  level->isAdReady = false;
  EXPECT_TRUE(Controller().OnWatchAdClicked());
  // The click was accepted, yet the view has not heard of the failure. It gets "no ad" only after
  // the two steps below.
  EXPECT_EQ(level->told, "");
  Step(2);
  EXPECT_EQ(level->told, "no ad");
  EXPECT_FALSE(DidEarn());

  level->isAdReady = true;
  EXPECT_TRUE(Controller().OnWatchAdClicked());
  Step(2);
  // The reward depends on this event. Once it is raised the view is told at once, with no further
  // step.
  level->AdComplete.Raise({});
  EXPECT_EQ(level->told, "times 3");
  EXPECT_TRUE(DidEarn());
}

TEST_F(LevelEndControllerTest, TheScreenFollowsAContextWhoseTemplateIsMissing) {
  // The context wants to play, but there is no scene for its key. The flow must get past that and
  // still reach the normal page, with the ad offered at a multiplier of 3.
  missing->wanted = true;
  Await(Controller().StartLevelCompleteAnim(), 1);
  EXPECT_EQ(level->told, "page true 3");
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
