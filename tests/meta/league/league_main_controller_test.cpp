/*
 * Runs the real league controller against an asset store whose downloads come from a loopback HTTP
 * server, and checks that an event update fetches the popup and its pictures. The fixture's
 * constructor offers both assets and registers their replies; InstallRoot points the store at that
 * server and binds one silent object for the league's outside collaborators. The test marks the
 * league active, confirms that nothing is present yet, triggers the update and pumps frames
 * through Settle before it looks again.
 */
#include "meta/league/controller/league_main_controller.h"

#include <gtest/gtest.h>

#include "analytics/firebase_recommended_analytics.h"
#include "app/player/i_player_sync_controller.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "app/shop/i_chest_animation_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "engine/scene/templates.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "kit/icons/i_main_icon_controller.h"
#include "kit/rewards/i_reward_response_helper.h"
#include "meta/league/league_installer.h"
#include "meta/league/model/league_model.h"
#include "meta/live_events/i_pm_event_controller.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"
#include "meta/town/model/town_model.h"
#include "tests/app/player/player_test.h"
#include "tests/meta/cards/silent_card_collection_analytics.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/loopback_server.h"

namespace Kelvo::Lumora::League {
namespace {

using Testing::LoopbackServer;

// Whatever the league reaches beyond its own classes, doing nothing.
struct LeagueSurroundings final : Object,
                                  Services::IFirebaseController,
                                  Services::IAppsFlyerService,
                                  MainScene::IMainIconController,
                                  MainScene::IIconScoreAnimationManager,
                                  LiveEvents::IPMEventController,
                                  Shop::IChestAnimationController,
                                  Cards::SilentCardCollectionAnalytics,
                                  Network::IRewardResponseHelper,
                                  Player::IPlayerSyncController {
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  // This LogEvent and the one below that takes const references override separate virtuals, so one
  // does not cover the other. They are reached through their interfaces, as a call on the struct
  // itself could be ambiguous.
  void LogEvent(std::string, Platform::Parameters) override {}
  void RecordException(std::string) override {}
  void LogEvent(const std::string&, const Platform::Parameters&) override {}
  void LogPurchaseSuccess(const Services::PurchaseItem&, const Services::PurchaseResult&) override {}
  Task<Ref<MainScene::IconViewBase>> InstantiateIconView(std::string, CancellationToken) override {
    return Completed(Ref<MainScene::IconViewBase>());
  }
  void ActivateIcon(MainScene::IconViewBase&) override {}
  void DeactivateIcon(MainScene::IconViewBase&) override {}
  void UpdateIcons() override {}
  int ActiveIconsOnSide(MainScene::IconSide) const override { return 0; }
  void SetInteraction(bool) override {}
  Task<> UpdateAndShow(float, Ease) override { return Completed(); }
  Task<> Hide(float, Ease) override { return Completed(); }
  void WarmUpAnimations() override {}
  void ProgressBarEventActivated() override {}
  void ProgressBarEventDeactivated() override {}
  void Register(Weak<MainScene::IIconScoreAnimationController>) override {}
  void CalculateDurations() override {}
  Task<> AwaitIconAnimations() override { return Completed(); }
  void FetchEventsImmediately() override {}
  void Pause() override {}
  void Resume(bool) override {}
  void EnableEventSync(bool) override {}
  Task<> Init(Shop::ChestAnimationData) override { return Completed(); }
  Task<> Play(Shop::ChestAnimationData, int, bool) override { return Completed(); }
  Shop::RewardList Apply(const std::vector<std::unique_ptr<Wire::ItemT>>&, bool) override { return {}; }
  // The empty braces make a nullopt, so a card pack yields no reward instead of a
  // default-constructed one.
  std::optional<Shop::RewardBaseModel> ApplyCardPackReward(const Wire::CardPackT*, bool) override { return {}; }
};

// Here the league's popup and its pictures are offered for download rather than shipped, from a host of the test's
// own.
class LeagueAssetsTest : public Player::PlayerTest {
 protected:
  LeagueAssetsTest() {
    Ship("QueuePriorities", R"(["Popup"])");
    // The popup and the icon have different keys but share one label, so asking by label concerns
    // both. The explicit string_view gives the braced list a single element type, which its
    // deduction needs.
    for (const std::string_view key : {LeagueModel::PopupAssetKey, std::string_view("LeagueIcon")}) {
      const std::string bytes = fmt::format("the league's {}", key);
      // What Offer returns completes the URL path. The same bytes go to Offer and to the handler,
      // so the content offered and the content served agree.
      const std::string path =
          "/files/" +
          Offer({.key = std::string(key), .labels = {std::string(LeagueMainController::LeagueAssetLabel)}}, bytes);
      // The handler copies the bytes because the loop's string is gone by the time a request
      // arrives.
      host.Handle(path, [bytes](const LoopbackServer::Request&) { return LoopbackServer::Reply{.body = bytes}; });
    }
  }

  void InstallRoot(Scope& root) override {
    root.Parent()->Resolve<AssetStore>().SetHostAddress(host.Url());
    App::InstallActionQueue(root);
    // One object is bound under nine interfaces, so whichever of them the league resolves, it
    // reaches the same silent instance.
    root.BindInstance<Services::IFirebaseController, Services::IAppsFlyerService, MainScene::IMainIconController,
                      MainScene::IIconScoreAnimationManager, LiveEvents::IPMEventController,
                      Shop::IChestAnimationController, Cards::ICardCollectionAnalytics, Network::IRewardResponseHelper,
                      Player::IPlayerSyncController>(root.Make<LeagueSurroundings>());
    root.Bind<MainScene::SilentDevice, Ui::IMainAudioController>();
    root.Bind<Town::TownModel>();
    root.Bind<Analytics::FirebaseRecommendedAnalytics>();
    root.Bind<Terms>();
    root.Bind<Templates>();
    root.Bind<GlyphPredrawer>();
    InstallLeague(root);
  }

  bool IsPresent(std::string_view name) { return Get<AssetStore>().IsPresent(name); }
  // Each round waits for outstanding requests and then steps a frame, since handling one reply can
  // start another request and a single pass could stop too early. The count is fixed, so a
  // download that never begins ends in a failed expectation, not an endless loop.
  void Settle() {
    for (int frame = 0; frame < 30; ++frame) {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      Step();
    }
  }

  LoopbackServer host;
};

TEST_F(LeagueAssetsTest, AnUpdatedLeagueDownloadsItsPopupAndItsPicturesWhenTheyAreMissing) {
  Get<LeagueModel>().leagueData.eventState = LeagueEventState::Active;
  // Both must be missing beforehand, or the checks at the end would pass without a download;
  // ASSERT stops the test here if they are not.
  ASSERT_FALSE(IsPresent(LeagueModel::PopupAssetKey));
  ASSERT_FALSE(IsPresent(LeagueMainController::LeagueAssetLabel));
  Get<LeagueMainController>().LeagueNetworkOnEventUpdateResponse();
  Settle();
  EXPECT_TRUE(IsPresent(LeagueModel::PopupAssetKey));
  EXPECT_TRUE(IsPresent(LeagueMainController::LeagueAssetLabel));
}

}  // namespace
}  // namespace Kelvo::Lumora::League
