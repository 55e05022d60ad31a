/*
 * Fills the process scope by passing it through a chain of installers, each of which adds its own
 * group of bindings. What is bound here outlives the scope of the scene "Root", whose services
 * inject it.
 */
#include "app/installers/project_installer.h"

#include "analytics/analytics_installer.h"
#include "app/installers/player_installer.h"
#include "app/installers/services_installer.h"
#include "app/installers/web_installer.h"
#include "engine/runtime/scope.h"
#include "foundation/persistence/data_persistence_with_deletion_list.h"
#include "foundation/persistence/stored_settings_data_persistence.h"
#include "foundation/util/app_state_listener.h"
#include "foundation/util/routine_starter.h"
#include "ui/ui_installer.h"

namespace Kelvo::Lumora::App {
namespace {

// The first type of a binding is the class; a second one is the interface under which others
// inject it, as AuthWebCommand does with IDataPersistenceWithDeletionList.
void InstallFoundation(Scope& process) {
  process.Bind<StoredSettingsDataPersistence, IBasicDataPersistence>();
  process.Bind<DataPersistenceWithDeletionList, IDataPersistenceWithDeletionList>();
  process.Bind<AppStateListener, IAppStateListener>();
  process.Bind<RoutineStarter>();
}

}  // namespace

// The credentials are bound here and not with the rest of the player, so a soft restart keeps
// them.
void InstallProject(Scope& process, const std::filesystem::path& dataFolder, const std::string& serverUrl) {
  InstallFoundation(process);
  InstallPlayerCredentials(process, dataFolder);
  InstallWebServices(process, serverUrl);
  Ui::InstallPanelFramework(process);
  Analytics::InstallSessions(process);
  InstallPlatformServices(process);
}

}  // namespace Kelvo::Lumora::App
