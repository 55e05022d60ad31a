#include "app/startup/application.h"

#include "engine/host/engine_installer.h"
#include "engine/http/http_client.h"
#include "engine/runtime/scope.h"
#include "server/local_server.h"

namespace Kelvo::Lumora::App {

Application::Application(const LaunchOptions& options) : _dataFolder(options.dataFolder), _runtime(options.runtime) {
  Scope& process = _runtime.ProcessScope();
  InstallEngine(
      process,
      {.dataFolder = _dataFolder.Path(), .settingsFile = _dataFolder.SettingsFile(), .isAudible = options.isAudible});
  process.Resolve<HttpClient>().SetReachable(!options.isOffline);
  process.Build();
}

Application::~Application() = default;

}  // namespace Kelvo::Lumora::App
