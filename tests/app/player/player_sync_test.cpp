/*
 * Checks login and sync from end to end: the real player, auth and sync code talks over HTTP to a
 * local server running beside the test. A change of the player is saved, the save leads to a sync,
 * and a test then compares the coins on both sides and counts the requests. Start gives a run that
 * is not yet connected, Connect checks the network and lets login and sync happen, and Earn makes
 * a change and waits a second. The server's switches and held paths bring about errors and delays.
 */
#include "analytics/session_analytics.h"
#include "app/installers/player_installer.h"
#include "app/installers/project_installer.h"
#include "app/installers/web_installer.h"
#include "app/player/player_controller.h"
#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/player/player_sync_controller.h"
#include "app/player/prepare_local_player_task.h"
#include "app/popups/i_popup_controllers.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "app/startup/startup_login_task.h"
#include "engine/host/engine_installer.h"
#include "engine/host/headless_host.h"
#include "engine/http/http_client.h"
#include "protocol/messages.h"
#include "server/local_server.h"
#include "tests/app/player/player_test.h"

namespace Kelvo::Lumora::Player {
namespace {

// The screens that login and sync reach.
struct Screens final : Object, IReloadPlayerTask, IPlayerSyncDuplicateSessionListener, Services::IFirebaseController {
  Task<> Execute() override {
    // Just counts the call and finishes at once, so a sync that waits for the reload can go on.
    ++reloads;
    return Completed();
  }
  void OnPlayerSyncReturnedDuplicateSession() override {}
  bool IsPopupInQueueOrActive() const override { return isDuplicatePopupUp; }
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  void LogEvent(std::string, Platform::Parameters) override {}
  void RecordException(std::string) override {}

  int reloads = 0;
  bool isDuplicatePopupUp = false;
  bool isUpdateForced = false;
};

// A base class and not a member of the fixture, so that folder and server exist before the rest of
// the fixture is built and go after it. The folder comes first because the server keeps its data
// in it.
struct WithServer {
  TempFolder folder;
  Server::LocalServer server{
      {.dataFolder = folder.Path() / "server", .tablesFolder = ContentLayout::BesideProgram().ServerFiles()}};
};

// The real player, login and sync against the real local server.
class PlayerSyncTest : protected WithServer, public Testing::RuntimeTest {
 protected:
  void SetUp() override {
    InstallEngine(scope, {.dataFolder = folder.Path()});
    App::InstallProject(scope, folder.Path(), server.BaseUrl());
    scope.Build();
    Start();
  }

  // With the saved player, not logged in, and with the connection not yet checked.
  void Start() {
    // The old run has to be closed completely before the next one takes over the same saved data.
    // The outer scope with the engine and project services lives on.
    if (_root) Await(_root->Close());
    _root = scope.CreateChild("Root");
    App::InstallPlayer(*_root);
    App::InstallWebCommands(*_root);
    _root->Bind<Analytics::SessionAnalytics>();
    _root->Bind<PlayerAuthTask>();
    _root->Bind<PlayerSyncController>();
    _root->Bind<Surroundings, Popups::IBadNetworkPopupController, Services::ICacheManager>();
    // The same object serves each run, so its counters add up over several calls of Start.
    _root->BindInstance<IReloadPlayerTask, IPlayerSyncDuplicateSessionListener, Services::IFirebaseController>(screens);
    _root->Build();
    // Loads the saved player; tests read the model right after Start, before any network traffic.
    Get<PrepareLocalPlayerTask>().Execute();
    Get<PlayerSyncController>().OnForceUpdateRequired.Subscribe(screens.Get(),
                                                                [this] { screens->isUpdateForced = true; });
  }
  void Connect() {
    Get<INetworkChecker>().Init();
    // One second of simulated running leaves time for the login and the sync that follows it.
    host.RunFor(1);
  }
  void Earn(int64_t coins) {
    Me().Update({.coinToAdd = coins});
    host.RunFor(1);
  }

  template <class T>
  T& Get() {
    return _root->Resolve<T>();
  }
  PlayerModel& Me() { return Get<PlayerModel>(); }
  // Reads the record of player 1, so a login must have created it on the server before.
  int64_t ServerCoins() { return server.StoredPlayer(1)->coin; }

  HeadlessHost host{runtime};
  Ref<Screens> screens = scope.Make<Screens>();

 private:
  // Declared last and therefore destroyed first, while the screens and the host that it refers to
  // still exist.
  std::shared_ptr<Scope> _root;
};

TEST_F(PlayerSyncTest, OfflineProgressIsUploadedAndABurstOfSavesIsOneRequest) {
  Earn(100);
  EXPECT_EQ(server.RequestCount("/auth"), 0);
  Connect();
  EXPECT_EQ(ServerCoins(), 120);

  const int syncs = server.RequestCount("/sync");
  // Nine saves without a frame between them and the one in Earn make ten coins, 120 to 130, but a
  // single request.
  for (int save = 0; save < 9; ++save) Me().Update({.coinToAdd = 1});
  Earn(1);
  EXPECT_EQ(server.RequestCount("/sync"), syncs + 1);
  EXPECT_EQ(ServerCoins(), 130);

  // While the popup about the other session is up nothing is sent: the device has 131 coins and
  // the server keeps 130.
  screens->isDuplicatePopupUp = true;
  Earn(1);
  EXPECT_EQ(ServerCoins(), 130);
}

TEST_F(PlayerSyncTest, ACardReceivedWhileASyncIsUnderWayIsSentWithTheNext) {
  Connect();
  EXPECT_FALSE(Me().PlayerCard().ShouldSync());

  // Held for two seconds, the request is still unanswered when Earn returns after one, which is
  // the moment needed for the second card.
  Get<HttpClient>().HoldPath("/sync", 2);
  Me().PlayerCard().AddCard({.cardId = 1, .amount = 1, .isNew = true});
  Earn(1);
  // The request carries card 1; card 2 comes while it is under way.
  Me().PlayerCard().AddCard({.cardId = 2, .amount = 1, .isNew = true});
  host.RunFor(3);
  Get<HttpClient>().HoldPath("/sync", 0);
  // The answer confirms only what was sent, so card 2 keeps the cards due for sync.
  EXPECT_TRUE(Me().PlayerCard().ShouldSync());
  EXPECT_EQ(server.StoredPlayer(1)->cards.size(), 1u);

  Earn(1);
  EXPECT_FALSE(Me().PlayerCard().ShouldSync());
  EXPECT_EQ(server.StoredPlayer(1)->cards.size(), 2u);
}

TEST_F(PlayerSyncTest, ARefusedTokenIsRenewedAndTheSyncRepeatedThreeTimesAtMost) {
  Connect();
  const int syncs = server.RequestCount("/sync");
  server.SetSwitch("error", "/sync=403");
  Earn(1);
  // One request and three repeats make four, after which the refusal is accepted.
  EXPECT_EQ(server.RequestCount("/sync"), syncs + 4);
  EXPECT_FALSE(screens->isUpdateForced);

  server.SetSwitch("force-update", "on");
  Earn(1);
  // The demand for an update ends the attempt after its first request, although the 403 switch is
  // still on.
  EXPECT_EQ(server.RequestCount("/sync"), syncs + 5);
  EXPECT_TRUE(screens->isUpdateForced);
}

TEST_F(PlayerSyncTest, AnApprovedSwitchOutlastsAFailedLogin) {
  Connect();
  // Goes back to an unconnected run after the account with 20 coins exists on the server, so the
  // next 500 coins stay on the device.
  Start();
  Earn(500);
  Get<PlayerSwitchModel>().ApproveSwitch(true);
  server.SetSwitch("error", "/auth=500");
  // This login fails, and the approval must still be there for the next one.
  Connect();

  server.SetSwitch("error", "off");
  // The change sets off a new login. As the switch is approved, the server's 20 coins replace the
  // local 521, and the player is reloaded once.
  Earn(1);
  EXPECT_EQ(ServerCoins(), 20);
  EXPECT_EQ(Me().Coin(), 20);
  EXPECT_EQ(screens->reloads, 1);
  EXPECT_FALSE(Get<PlayerSwitchModel>().IsSwitchApproved());
}

TEST_F(PlayerSyncTest, AnUnreadableSaveIsRestoredFromTheServerAtStartUpOrLater) {
  Connect();
  Earn(300);
  // The start with a login has to come first: the reload counter runs on through the loop and is
  // expected to be 0, then 1.
  for (const bool logsInAtStartUp : {true, false}) {
    Get<IBasicDataPersistence>().SetString(PlayerController::PlayerModelKey, "damaged");
    Start();
    ASSERT_EQ(Me().Coin(), 20);
    if (logsInAtStartUp) {
      // A login during start-up restores the player before the game is shown, so no reload is
      // needed; a later one has to reload.
      Get<PlayerModel>().Make<App::StartupLoginTask>()->Execute().RunSilent();
      host.RunFor(1);
    }
    Connect();
    EXPECT_EQ(Me().Coin(), 320);
    // The fresh player's 20 coins must not reach the server, where they would overwrite the only
    // good record.
    EXPECT_EQ(ServerCoins(), 320);
    EXPECT_EQ(screens->reloads, logsInAtStartUp ? 0 : 1);
  }
}

TEST_F(PlayerSyncTest, ALoginGivesUpAfterFiveSeconds) {
  // The answer is held beyond the limit, so the login can end only through its own timeout,
  // between 4.9 and 5.1 seconds.
  Get<HttpClient>().HoldPath("/auth", 7);
  const Task<AuthenticateWebResult> login = Get<PlayerAuthTask>().Execute();
  host.RunFor(4.9f);
  EXPECT_TRUE(Get<PlayerAuthTask>().IsThereActiveAuthTask());
  host.RunFor(0.2f);
  EXPECT_FALSE(Get<PlayerAuthTask>().IsThereActiveAuthTask());
  EXPECT_FALSE(login.Result().isSuccess);
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
