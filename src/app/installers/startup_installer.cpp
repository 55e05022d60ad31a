/*
 * Binds the start-up controller, the tasks that it draws on and the handling of sessions that go
 * wrong. The order of initialisation matters for the first of them alone.
 */
#include "app/installers/startup_installer.h"

#include "app/startup/duplicate_session_controller.h"
#include "app/startup/prepare_level_task.h"
#include "app/startup/reload_player_task.h"
#include "app/startup/root_controller.h"
#include "app/startup/save_trouble_controller.h"
#include "app/startup/startup_tasks.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::App {

void InstallStartup(Scope& root) {
  // The explicit order puts this controller behind the services that are bound without one, so the
  // start-up sequence finds them initialised when it begins.
  root.Bind<RootController>().InitializeOrder(1);
  root.Bind<FetchGameConfigTask>();
  root.Bind<TownDataLoadTask, ITownDataLoadTask>();
  root.Bind<PrepareLevelTask, IPrepareLevelTask>();

  root.Bind<Player::PlayerAuthTask>();
  root.Bind<Player::PlayerSyncController, Player::IPlayerSyncController>();
  root.Bind<ReloadPlayerTask, Player::IReloadPlayerTask>();
  root.Bind<DuplicateSessionController, Player::IPlayerSyncDuplicateSessionListener>();
  root.Bind<RestartAppFromRootTask>();
  root.Bind<SaveTroubleController>().Eager();
}

}  // namespace Kelvo::Lumora::App
