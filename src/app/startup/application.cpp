/*
 * Brings the game up in the order its parts depend on: data folder, log, runtime, server,
 * bindings, first scene. The server's address must be known before the project is installed, so a
 * local server is started first, and its failure turns the launch into an offline one.
 * ReadContentAhead is an optional step before all this, whose result travels in the launch options
 * to the engine's installer. The local server may share the runtime's clock through an atomic
 * value.
 */
#include "app/startup/application.h"

#include <atomic>

#include "app/installers/project_installer.h"
#include "app/startup/build_info.h"
#include "developer_build.h"
#include "engine/assets/catalogue.h"
#include "engine/host/allocator.h"
#include "engine/host/engine_installer.h"
#include "engine/http/http_client.h"
#include "engine/runtime/scope.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/log/log_settings.h"
#include "protocol/wire/social_token.h"
#include "server/local_server.h"
#include "ui/panels/scene_loader.h"
#if PEBBLEMOOR_DEVELOPER
#include "devtools/stored_clock_skip.h"
#include "engine/storage/settings.h"
#endif

namespace Kelvo::Lumora::App {
namespace {

using std::chrono::milliseconds;

// Nothing listens on port 0.
constexpr const char* NoServerUrl = "http://127.0.0.1:0";

// Lets the server's threads read the runtime's simulated clock.
class ServerClock final : public Object, public IInitializable {
 public:
  // Publishes once at construction, so that the server reads a proper time even before the first
  // frame.
  ServerClock() { Publish(); }

  void Initialize() override { GetRuntime().FrameStarting.Subscribe(this, &ServerClock::Publish); }
  std::function<milliseconds()> Reader() const {
    // The lambda holds a share of the value and not the clock object. The application destroys its
    // runtime before its server, whose threads may thus still read the time after the clock is
    // gone.
    return [now = _now] { return now->load(); };
  }

 private:
  // Cut to whole milliseconds, so the server's time moves on once a frame and stands still between
  // frames.
  void Publish() { *_now = std::chrono::floor<milliseconds>(GetRuntime().GetWallClock().UtcNow().time_since_epoch()); }

  std::shared_ptr<std::atomic<milliseconds>> _now = std::make_shared<std::atomic<milliseconds>>();
};

std::unique_ptr<Server::LocalServer> StartLocalServer(Scope& process, const std::filesystem::path& dataFolder,
                                                      const RuntimeOptions& runtime, bool developerCalls) {
  const ContentLayout content = ContentLayout::BesideProgram();
  Server::ServerOptions options{.dataFolder = dataFolder / Wire::GameServerFolder,
                                .tablesFolder = content.ServerFiles(),
                                .assetsFolder = content.RemoteFiles().parent_path(),
                                .developerCalls = developerCalls,
                                .log = [](std::string_view line) { KelvoLogger::Info("[LocalServer] {0}", line); }};
  // Without a seed in the runtime's options the server keeps its own default.
  if (runtime.seed) options.seed = static_cast<uint32_t>(*runtime.seed);
  // A tester who moves the game's clock moves the server's with it.
  if (runtime.now || developerCalls) {
    // Bound before the scope is built, as the clock follows the frames only once Initialize has
    // subscribed it. In other launches options.clock is left as it was.
    const Ref<ServerClock> clock = process.Make<ServerClock>();
    process.BindInstance(clock);
    options.clock = clock->Reader();
  }
  return std::make_unique<Server::LocalServer>(std::move(options));
}

}  // namespace

void ReadContentAhead(LaunchOptions& options) {
  SetUpAllocator();
  options.mainCatalogue = CatalogueReading(ContentLayout::BesideProgram().MainCatalogue());
}

LumoraStartService::LumoraStartService(const std::filesystem::path& dataFolder) {
  // Needed here too, since a host may make an Application without calling ReadContentAhead.
  SetUpAllocator();
  const std::filesystem::path logFolder = dataFolder / "logs";
  // Without the folder the log keeps trying to open its file, and the game plays on.
  std::error_code ignored;
  std::filesystem::create_directories(logFolder, ignored);
  KelvoLogger::Initialize({.path = logFolder,
                           .logPrefix = "quarry-mark",
                           .maxDays = 14,
                           .saveInterval = milliseconds(100),
                           .consoleLogsEnabled = BuildInfo::IsDevelopmentBuild() || BuildInfo::IsEditor(),
                           .highlightConsoleLogs = BuildInfo::IsEditor()});
}

// The server and the runtime are declared after this service and so are destroyed before it, which
// lets them log to the end.
LumoraStartService::~LumoraStartService() { KelvoLogger::Terminate(); }

Application::Application(const LaunchOptions& options)
    : _dataFolder(options.dataFolder), _startService(_dataFolder.Path()), _runtime(options.runtime) {
  Scope& process = _runtime.ProcessScope();
  bool isOffline = options.isOffline;
  // Offline takes precedence over a named server. Both leave the address filled, so the block
  // below runs only when the game is online and no server was named.
  std::string serverUrl = isOffline ? NoServerUrl : options.serverUrl;
  if (serverUrl.empty()) {
    // Files and sockets that fail with std::system_error or filesystem_error are caught as well,
    // as both derive from std::runtime_error. Other exceptions leave the constructor.
    try {
      _server = StartLocalServer(process, _dataFolder.Path(), options.runtime, options.developerCalls);
      serverUrl = _server->BaseUrl();
    } catch (const std::runtime_error& error) {
      // A full disk, say, must not keep the player from playing.
      KelvoLogger::Error("[Application] The local server cannot run, so the game plays offline: {0}", error.what());
      isOffline = true;
      serverUrl = NoServerUrl;
    }
  }

  InstallEngine(process, {.dataFolder = _dataFolder.Path(),
                          .settingsFile = _dataFolder.SettingsFile(),
                          .isAudible = options.isAudible,
                          .mainCatalogue = options.mainCatalogue});
  InstallProject(process, _dataFolder.Path(), serverUrl);
  // Told before the scope is built, so that nothing made by the build finds the client in the
  // wrong state.
  process.Resolve<HttpClient>().SetReachable(!isOffline);
  process.Build();
#if PEBBLEMOOR_DEVELOPER
  // Before the first call, which the local server answers by the moved clock.
  Lumora::Devtools::StoredClockSkip::Restore(process.Resolve<Settings>(), _runtime.GetWallClock());
#endif
  process.Resolve<Ui::SceneLoader>().LoadSceneAdditive("Intro").RunSilent();
}

// Defined here because the header only declares LocalServer, and deleting it through the
// unique_ptr needs the full type.
Application::~Application() = default;

}  // namespace Kelvo::Lumora::App
