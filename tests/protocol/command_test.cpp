/*
 * Builds the scope that the web command tests share: settings, player models and reward receivers
 * are bound first, then the web services and commands that work on them. The services get the fake
 * server's address, so a command's request ends up where a test can prepare the reply and read
 * what was sent. The two helpers below make the parts of replies that several tests need.
 */
#include "tests/protocol/command_test.h"

#include "app/installers/web_installer.h"
#include "app/player/auth_model.h"
#include "app/player/groups/player_group_model.h"
#include "app/player/limits/limit_model.h"
#include "app/player/max_life_provider.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_switch_model.h"
#include "app/player/unlocks/feature_unlock_model.h"
#include "app/player/web_auth_player_model.h"
#include "app/shop/model/player_reward_applier.h"
#include "app/startup/build_info.h"
#include "app/startup/engine_version_reader_service.h"
#include "app/startup/game_config.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/signal_bus.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "kit/time/time_model.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/card_pack_receiver.h"
#include "meta/journey/model/journey_main_model.h"
#include "meta/knights/knights_challenge_model.h"
#include "protocol/messages.h"
#include "protocol/transport/user_credentials_model.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Network {

// Binds but does not call Build, so that a derived fixture can add bindings of its own first, as
// ProfileCommandsTest does.
CommandTest::CommandTest() {
  using namespace Player;
  // The build information is read as an asset, so a test needs this entry in place of a real
  // build's. Its versionCode of 7 is the version that a login sends.
  _content.Add({.key = "Build/GooglePlayBuild"},
               R"({"versionName": "1.2", "versionCode": 7, "platform": "", "appleStoreId": ""})");
  scope.Bind<AssetStore>(_content.Layout(), _content.CacheFolder());
  scope.Bind<Settings>();
  scope.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
  scope.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
  scope.Bind<SignalBus>();
  scope.Bind<App::BuildInfo>();
  scope.Bind<App::GameConfig>();
  scope.Bind<App::EngineVersionReaderService, App::IEngineVersionReader>();
  // The key file lies in the test's own folder, which keeps one test's credentials apart from
  // another's.
  scope.Bind<UserCredentialsModel>(folder.Path() / "key");
  scope.Bind<TimeModel>();
  scope.Bind<PlayerModel>();
  scope.Bind<MaxLifeProvider>();
  scope.Bind<AuthModel>();
  scope.Bind<WebAuthPlayerModel>();
  scope.Bind<PlayerSwitchModel>();
  scope.Bind<PlayerDuplicateSessionModel>();
  scope.Bind<PlayerGroupModel>();
  scope.Bind<LimitModel>();
  scope.Bind<FeatureUnlockModel>();
  scope.Bind<Shop::PlayerRewardApplier, IPlayerRewardApplier>();
  scope.Bind<Cards::CardCollectionModel>();
  scope.Bind<Cards::CardPackReceiver, Shop::ICardPackReceiver>();
  scope.Bind<Journey::JourneyMainModel, Player::ISeasonPass>();
  scope.Bind<Knights::KnightsChallengeModel, IKnightsChallengeMatchReceiver>();
  scope.Bind<Tutorials::TutorialModel>();
  App::InstallWebServices(scope, server.Url("/"));
  App::InstallWebCommands(scope);
  App::InstallEventWebCommands(scope);
}

// Appends one coin item and leaves those already in the list, so a reply can carry several
// rewards. The type and the data both name the kind and must agree, and the data is set before
// AsCoin reaches into it for the amount.
void CommandTest::AddCoins(std::vector<std::unique_ptr<Wire::ItemT>>& items, int64_t amount) {
  Wire::ItemT& item = Add(items);
  item.type = Wire::ItemType::COIN;
  item.data.Set(Wire::CoinT());
  item.data.AsCoin()->amount = amount;
}

// Makes only the body of a refusal. The HTTP status goes to Reply separately, as with the 400 for
// an unlock that costs too much.
Wire::ErrorResponseT CommandTest::Error(Wire::ErrorType type) {
  Wire::ErrorResponseT error;
  error.error_type = type;
  error.message = "no";
  return error;
}

}  // namespace Kelvo::Lumora::Network
