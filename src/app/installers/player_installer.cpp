/*
 * Registers the player's services and models in two dependency scopes, split by how long they must
 * live. `InstallPlayerCredentials` fills the process scope and `InstallPlayer` the root scope,
 * which is built around one loaded player. Consumers may draw on both: `SessionAnalytics`, for
 * one, injects the credentials, clock and language bound in the first and the time service, groups
 * and tutorials bound in the second. A type moved between the functions therefore changes its
 * lifetime, even where its users still find it.
 */
#include "app/installers/player_installer.h"

#include "app/player/auth_model.h"
#include "app/player/device_id_retrieval_task.h"
#include "app/player/groups/ab_group_controller.h"
#include "app/player/groups/ab_test_model.h"
#include "app/player/groups/player_group_controller.h"
#include "app/player/groups/sync_ab_feature_group_web_command.h"
#include "app/player/life_countdown_service.h"
#include "app/player/limits/limit_model.h"
#include "app/player/max_life_provider.h"
#include "app/player/out_of_sync_progress_lost_tracker.h"
#include "app/player/player_controller.h"
#include "app/player/player_duplicate_session_model.h"
#include "app/player/player_model.h"
#include "app/player/player_switch_model.h"
#include "app/player/prepare_local_player_task.h"
#include "app/player/time_service.h"
#include "app/player/unlocks/feature_tutorial_controller.h"
#include "app/player/unlocks/feature_tutorial_sync_web_command.h"
#include "app/player/unlocks/feature_unlock_config.h"
#include "app/player/unlocks/feature_unlock_controller.h"
#include "app/player/web_auth_player_model.h"
#include "app/shop/model/player_reward_applier.h"
#include "app/startup/build_info.h"
#include "app/startup/engine_version_reader_service.h"
#include "app/startup/game_config.h"
#include "app/startup/language_model.h"
#include "app/startup/last_session_version_info_model.h"
#include "app/startup/limits/level_cache_controller.h"
#include "app/startup/limits/town_cache_controller.h"
#include "app/startup/project_controller.h"
#include "app/startup/scene_controller.h"
#include "board/model/game_model.h"
#include "engine/runtime/scope.h"
#include "kit/time/time_model.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/model/card_pack_receiver.h"
#include "meta/journey/journey_installer.h"
#include "meta/main_scene/boosters_view_model.h"
#include "meta/town/model/town_model.h"
#include "protocol/transport/user_credentials_model.h"
#include "tutorials/blocker_tutorial_config.h"
#include "tutorials/booster_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_config.h"
#include "tutorials/new_blocker_tutorial_model.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::App {

using namespace Player;

void InstallPlayerCredentials(Scope& process, const std::filesystem::path& dataFolder) {
  // The second type is the interface under which the class can also be injected, here and in the
  // bindings below.
  process.Bind<ProjectController, ISceneSwitchState>();
  process.Bind<TimeModel>();

  // The two paths are handed over at binding, so both classes get their files from this function
  // alone. Another file name would leave the id or token already stored on a device unread.
  process.Bind<DeviceIdRetrievalTask>(dataFolder / "device_id");
  process.Bind<UserCredentialsModel>(dataFolder / "id_token.key");
  // A switch of account passes through a restart, so its state would be lost if it were bound in
  // the root scope.
  process.Bind<PlayerSwitchModel>();
  process.Bind<PlayerDuplicateSessionModel>();

  process.Bind<BuildInfo>();
  process.Bind<EngineVersionReaderService, IEngineVersionReader>();
  process.Bind<LastSessionVersionInfoModel>();
  process.Bind<LanguageModel>();
  // The configuration is bound apart from the models that hold the player's progress:
  // `FeatureUnlockConfig` stands here, `FeatureUnlockModel` in `InstallPlayer`. A restart can then
  // replace the progress and keep the tables.
  process.Bind<GameConfig>();
  process.Bind<GroupTables>();
  process.Bind<FeatureUnlockConfig>();
  process.Bind<Tutorials::BlockerTutorialConfig>();
  process.Bind<Tutorials::NewBlockerTutorialConfig>();
  process.Bind<Tutorials::BoosterTutorialConfig>();
}

void InstallPlayer(Scope& root) {
  root.Bind<PlayerModel>();
  root.Bind<MainScene::BoostersViewModel>();
  root.Bind<TimeService, ITimeService>();
  root.Bind<MaxLifeProvider>();
  root.Bind<LifeCountdownModel>();
  // The countdown and the player controller below are the only bindings marked `Eager`; the rest
  // of this function's own bindings carry no such mark.
  root.Bind<LifeCountdownService, ILifeCountdownService>().Eager();
  root.Bind<PlayerController, IPlayerModelSaver>().Eager();
  root.Bind<PrepareLocalPlayerTask>();
  root.Bind<OutOfSyncProgressLostTracker>();
  // The class belongs to the shop, but the player's side sees it through its own interface.
  root.Bind<Shop::PlayerRewardApplier, IPlayerRewardApplier>();
  root.Bind<AuthModel>();
  root.Bind<WebAuthPlayerModel>();
  root.Bind<SceneController, ISceneController>();

  // Groups and A/B tests are bound with the player, while `GroupTables` is in the process scope.
  root.Bind<PlayerGroupModel>();
  root.Bind<PlayerGroupController>();
  root.Bind<ABTestModel>();
  root.Bind<SyncAbFeatureGroupWebCommand>();
  root.Bind<ABGroupController>();

  root.Bind<LimitModel>();
  root.Bind<LevelCacheController, ILevelCacheController>();
  root.Bind<TownCacheController, ITownCacheController>();

  // Unlocks and their tutorials are separate pairs of model and controller; only the tutorial pair
  // has a web command for its sync here.
  root.Bind<FeatureUnlockModel>();
  root.Bind<FeatureUnlockController>();
  root.Bind<FeatureTutorialModel>();
  root.Bind<FeatureTutorialSyncWebCommand>();
  root.Bind<FeatureTutorialController, IFeatureTutorialController>();

  // These models come from other modules but are bound here so that they share the player's
  // lifetime.
  root.Bind<Game::GameModel>();
  root.Bind<Town::TownModel>();
  root.Bind<Tutorials::TutorialModel>();
  root.Bind<Tutorials::NewBlockerTutorialModel>();
  root.Bind<Cards::CardCollectionModel>();
  // The reverse of the reward applier: the shop owns the interface and the cards supply the class.
  root.Bind<Cards::CardPackReceiver, Shop::ICardPackReceiver>();
  // Journey makes its own bindings, in this same scope, so they end together with the player's.
  Journey::InstallJourneyCache(root);
}

}  // namespace Kelvo::Lumora::App
