#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/catalogue.h"
#include "engine/runtime/runtime.h"
#include "engine/storage/data_folder.h"

namespace Kelvo::Server {
class LocalServer;
}

namespace Kelvo::Lumora::App {

struct LaunchOptions {
  std::filesystem::path dataFolder = DataFolder::DefaultPath();
  // The local server runs in this process unless another is named or the game is offline.
  std::string serverUrl;
  bool isOffline = false;
  bool isAudible = true;
  // The local server answers the developers' calls too.
  bool developerCalls = false;
  RuntimeOptions runtime;
  // The catalogue of assets beside the program, if it is being read ahead (ReadContentAhead).
  Engine::CatalogueReading mainCatalogue;
};

// Starts reading the catalogue of assets on a thread of its own, for the Application made later: the game's window
// opens meanwhile. Sets the allocator up first, as the threads' arenas are made as they first allocate.
void ReadContentAhead(LaunchOptions& options);

// Keeps the log files open for as long as it lives.
class LumoraStartService {
 public:
  explicit LumoraStartService(const std::filesystem::path& dataFolder);
  LumoraStartService(const LumoraStartService&) = delete;
  ~LumoraStartService();
};

// The whole game, from its data folder to its first scene. A host then runs its frames, with a window or without.
class Application {
 public:
  // Throws with a message for the player.
  explicit Application(const LaunchOptions& options);
  ~Application();

  Runtime& GetRuntime() { return _runtime; }
  // Null unless the server runs in this process.
  Server::LocalServer* GetLocalServer() const { return _server.get(); }

 private:
  // Each of these outlives the ones below it.
  DataFolder _dataFolder;
  LumoraStartService _startService;
  std::unique_ptr<Server::LocalServer> _server;
  Runtime _runtime;
};

}  // namespace Kelvo::Lumora::App
