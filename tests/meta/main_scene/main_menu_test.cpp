/*
 * Drives the main menu through the action queue among fake neighbours, checking what it reports,
 * what it opens and when it may open again. The fixture binds one recorder under several
 * interfaces, builds the game, starts the queue in the town and opens the menu, so a test begins
 * with "open" already in the trace. Tests that check the trace compare it whole, so an extra or
 * missing report fails them. The settings and leaderboard screens end only when a test settles
 * their completion, which shows whether the queue is held meanwhile.
 */
#include <algorithm>

#include "analytics/i_popup_analytics.h"
#include "app/popups/i_popup_controllers.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/services/social/facebook_model.h"
#include "app/services/social/i_facebook_controller.h"
#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/menu/main_menu_controller.h"
#include "meta/main_scene/overlays/loading_canvas_view.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/console_errors.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using Trace = std::vector<std::string>;

// Records what the menu reports and opens.
struct MenuNeighbours final : Object,
                              Analytics::IPopupAnalytics,
                              Popups::IBadNetworkPopupController,
                              Popups::ISettingsController,
                              Profile::IAvatarController,
                              Services::IFacebookController,
                              Ui::IPMProfilePictureProvider {
  void LogMenuOpen() override { trace.push_back("open"); }
  void LogMenuClick(const std::string& button) override { trace.push_back(button); }
  Task<> ShowNoNetwork(bool, std::string) override {
    trace.push_back("no network");
    // The popup counts as closed at once, so the shop test can open the menu again with nothing to
    // resolve.
    return {};
  }
  // Ignores its callback and stays pending until a test settles settingsClosed, so the settings
  // last as long as the test wants.
  Task<> ShowInternalFromMenu(std::function<void()>) override { return settingsClosed.GetTask(); }
  // With this default state the menu offers its Connect button, which the settings test needs.
  Services::FacebookConnectionState GetFacebookConnectionState() const override { return {}; }

  // From here on the overrides only complete the interfaces. They record nothing, so a call to one
  // would not show in a trace.
  void LogVideoMeterPopup(const std::string&, int, std::span<const LiveEvents::IrregularProgressBarPhase>,
                          int64_t) override {}
  void EarnVirtualCurrency(const Shop::RewardList&, Analytics::EarnLocation) override {}
  void LogStoreReviewPopup(bool) override {}
  void LogRemoveAdOfferPopup(const std::string&, const Analytics::ReportedProduct&) override {}
  Task<> ShowForLevel(bool) override { return {}; }
  Task<> ShowForTown(bool) override { return {}; }
  Task<> ShowNoLevel() override { return {}; }
  Task<> ShowTownNetwork() override { return {}; }
  void ShowSettings() override {}
  void AddressableInitialized() override {}
  Task<> GetAllAvatarBundlesDownloadedAwaiter() override { return {}; }
  void SetupAvatarModel() override {}
  Task<Services::FacebookLinkTaskState> LinkFb(Services::FacebookLinkLocation) override {
    return Completed(Services::FacebookLinkTaskState::Fail);
  }
  Sprite EmptyAvatarSprite() override { return {}; }
  Sprite EmptyAvatarTexture() override { return {}; }
  void GetProfilePic(const Ui::ProfilePictureParams&, std::function<void(Sprite)>) override {}

  Trace trace;
  Completion<> settingsClosed;
};

// The leaderboard's row, as a feature takes it.
struct LeaderboardRow final : Object, IMainMenuEntry {
  MenuEntry Entry() const override { return MenuEntry::Leaderboard; }
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override {
    ++openings;
    // Reports the screen as shown at once while the returned task stays pending: being shown does
    // not end the menu's turn, being closed does.
    onShown();
    return closed.GetTask();
  }

  int openings = 0;
  Completion<> closed;
};

class MainMenuTest : public Testing::SceneTest {
 protected:
  MainMenuTest() {
    App::InstallActionQueue(*game);
    game->Bind<Profile::AvatarModel>();
    game->Bind<Services::FacebookModel>();
    game->BindInstance<INetworkChecker, Ui::IMainAudioController>(device);
    // One object answers for all six interfaces, so button reports and the network popup land in a
    // single trace in the order they happen.
    game->BindInstance<Analytics::IPopupAnalytics, Popups::IBadNetworkPopupController, Popups::ISettingsController,
                       Profile::IAvatarController, Services::IFacebookController, Ui::IPMProfilePictureProvider>(
        around);
    game->BindInstance(ShowXml<MainMenuParentView>(R"(<MainMenuParentView stretch="both"/>)"));
    game->BindInstance<ILoadingViewController>(Show<LoadingCanvasView>("LoadingCanvas"));
    game->BindInstance<IMainMenuEntry>(leaderboard);
    game->Bind<MainMenuController, IMainMenuController>();
    game->Build();
    game->Resolve<IQueueController>().SwitchContext(App::QueueContexts::Town);
    game->Resolve<IQueueController>().Start();
    OpenMenu();
  }

  // The first half second lets a menu or screen that is ending finish, the second lets the queue
  // start the menu. It adds "open" to the trace only if nothing holds the queue, which makes it
  // the tests' probe for that.
  void OpenMenu() {
    RunFor(0.5f);
    game->Resolve<IMainMenuController>().EnqueueMenu();
    RunFor(0.5f);
  }

  // These are initialised before the constructor's body runs, which binds them.
  Ref<FakeDevice> device = game->Make<FakeDevice>();
  Ref<MenuNeighbours> around = game->Make<MenuNeighbours>();
  Ref<LeaderboardRow> leaderboard = game->Make<LeaderboardRow>();
};

TEST_F(MainMenuTest, OpensOnceUntilItIsClosed) {
  OpenMenu();
  Tap("Friends");
  Tap("Close");
  RunFor(1);
  EXPECT_FALSE(host.FindVisible("Panel"));
  OpenMenu();
  // Three requests, counting the fixture's, give two "open": the one made while the menu was up
  // adds nothing.
  EXPECT_EQ(around->trace, (Trace{"open", "friends", "open"}));
}

TEST_F(MainMenuTest, AnEntryHoldsTheQueueUntilItsScreenEndsEvenInFailure) {
  const Testing::ConsoleErrors errors;
  Tap("Settings");
  // With Settings already chosen, a click on another row is not taken: the trace below has no
  // "fb_connect".
  host.FindVisible("Connect")->Get<Button>().Click();
  OpenMenu();
  EXPECT_EQ(around->trace, (Trace{"open", "settings"}));

  // A screen that fails must free the queue as a closed one does. The request made during the
  // settings and the one after the failure give a single "open" between them.
  around->settingsClosed.Fail(std::make_exception_ptr(std::runtime_error("no template")));
  OpenMenu();
  Tap("Connect");
  RunFor(0.5f);
  EXPECT_EQ(around->trace, (Trace{"open", "settings", "open", "fb_connect"}));
}

// The menu's turn in the queue lasts until the screen of the feature that took the row has closed; a row that no
// feature took only closes the menu.
TEST_F(MainMenuTest, ARowOpensTheFeatureThatTookItAndARowThatNoneTookOnlyCloses) {
  Tap("Leaderboard");
  RunFor(0.5f);
  EXPECT_EQ(leaderboard->openings, 1);
  OpenMenu();
  EXPECT_EQ(around->trace, (Trace{"open", "leaderboard"}));

  leaderboard->closed.Resolve();
  OpenMenu();
  Tap("CardCollection");
  RunFor(0.5f);
  OpenMenu();
  EXPECT_EQ(around->trace, (Trace{"open", "leaderboard", "open", "cards", "open"}));
}

TEST_F(MainMenuTest, TheShopNeedsAConnection) {
  // The menu asks this same object for the network's state, so the change acts on a menu that is
  // already open. The tap then leaves "no network" in the trace and no button name.
  device->status = NetworkStatus::Disconnected;
  Tap("Shop");
  OpenMenu();
  EXPECT_EQ(around->trace, (Trace{"open", "no network", "open"}));
}

// The menu is the first in the town to draw the kit's largest page: in a window it shows once its pictures are
// decoded, rather than decode them in the frame that it first shows in.
TEST_F(MainMenuTest, ShowsOnceItsPicturesAreDecoded) {
  Tap("Close");
  RunFor(1);
  ASSERT_FALSE(host.FindVisible("Panel"));
  PictureGate& pictures = scope.Resolve<PictureGate>();
  // Installed once the fixture's menu has gone, so that the gate governs the opening watched
  // below.
  pictures.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  game->Resolve<IMainMenuController>().EnqueueMenu();
  const Node* panel = nullptr;
  // Steps frame by frame instead of using OpenMenu, so that the textures are checked in the first
  // frame that shows the panel. The limit is in real time, because decoding does not follow the
  // game's clock.
  for (const auto start = std::chrono::steady_clock::now();
       !panel && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    Step();
    panel = host.FindVisible("Panel");
  }
  ASSERT_TRUE(panel);
  std::vector<std::shared_ptr<Texture>> drawn;
  DrawOrder::ForEachGraphic(*panel->Parent(), nullptr,
                            [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
  // all_of holds for an empty list, so without this the check below could pass with no texture
  // collected.
  ASSERT_FALSE(drawn.empty());
  EXPECT_TRUE(std::ranges::all_of(drawn, &Texture::IsReadyAhead));
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
