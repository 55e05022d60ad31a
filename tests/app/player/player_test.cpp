/*
 * Builds the scopes that the player tests run in and restarts them on demand. The constructor
 * fills the outer scope with settings, storage, network objects and the hand-answered recorder,
 * and these outlive a restart. Restart replaces the two inner scopes, the process and the root
 * below it, so player state comes back only through what was stored. RestartWith relies on that to
 * start from a changed record.
 */
#include "tests/app/player/player_test.h"

#include "app/installers/player_installer.h"
#include "app/network/progress_loss_feedback_web_command.h"
#include "app/player/player_controller.h"
#include "app/player/prepare_local_player_task.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/net/web_service.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "meta/journey/model/journey_main_model.h"
#include "protocol/messages.h"
#include "protocol/transport/remote_host.h"

namespace Kelvo::Lumora::Player {

PlayerTest::PlayerTest() {
  Ship("Build/GooglePlayBuild", R"({"versionName": "1.2", "versionCode": 7, "platform": "", "appleStoreId": ""})");
  Ship("group_default", R"({"groupData": {"1": "id_1", "2": "id_2", "3": "id_3", "20": "id_20"}})");
  // The unlock levels take four forms: a plain number, an id that group_default lists under 20, an
  // id that it does not list, and text that only begins with digits.
  Ship("FeatureUnlockConfig", R"({"featureUnlocks": [{"unlockType": "Ice", "unlockLevel": "30"},
      {"unlockType": "Glue", "unlockLevel": "id_20"}, {"unlockType": "Frog", "unlockLevel": "id_999"},
      {"unlockType": "Journey", "unlockLevel": "12th"}]})");

  scope.Bind<Settings>();
  scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
  scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
  scope.Bind<SignalBus>();
  scope.Bind<HttpClient>();
  scope.Bind<WebService, IWebService>();
  scope.Bind<Network::RemoteHost>("http://127.0.0.1:1");
  scope.BindInstance<INetworkChecker, Network::IFlatWebService, Popups::IBadNetworkPopupController,
                     Services::ICacheManager, Services::INetworkLogger>(around);
  scope.Build();
}

void PlayerTest::Restart() {
  // The old process is closed to the end before the new one binds the same cache and data folders.
  // The first call, from SetUp, has none to close.
  if (_process) Await(_process->Close());
  _process = scope.CreateChild("Process");
  _process->Bind<AssetStore>(_content.Layout(), _content.CacheFolder());
  App::InstallPlayerCredentials(*_process, dataFolder.Path());
  _process->Build();

  _root = _process->CreateChild("Root");
  _root->Bind<Network::ProgressLossFeedbackWebCommand>();
  App::InstallPlayer(*_root);
  InstallRoot(*_root);
  _root->Build();
  Get<PrepareLocalPlayerTask>().Execute();
}

void PlayerTest::Pass(std::chrono::seconds time) {
  // Pass(60s) jumps the clock by 59 seconds and then runs for 1.05, a little over the period of a
  // one-second timer.
  runtime.GetWallClock().Advance(time - std::chrono::seconds{1});
  RunFor(1.05f);
}

void PlayerTest::RestartWith(const std::function<void(PlayerRecord&)>& change) {
  PlayerRecord record = Me().Record();
  // The change is made to a copy, so it reaches the player only when the restart reads the stored
  // record.
  change(record);
  Stored().SetString(PlayerController::PlayerModelKey, ToBase64(record.GetBytes()));
  Restart();
}

void PlayerTest::GiveGoldPass() {
  Wire::JourneyUserEventStateT state;
  state.ticket = Wire::JourneyRoadTicketType::GOLD;
  Get<Journey::JourneyMainModel>().UpdateUserState(&state);
}

}  // namespace Kelvo::Lumora::Player
