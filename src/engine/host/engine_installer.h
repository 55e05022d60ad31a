#pragma once

#include <filesystem>

#include "engine/assets/catalogue.h"
#include "engine/runtime/object.h"

namespace Kelvo::Engine {

// Where the game may keep files between runs.
class AppFolders final : public Object {
 public:
  explicit AppFolders(std::filesystem::path data) : _data(std::move(data)) {}

  const std::filesystem::path& Data() const { return _data; }

 private:
  std::filesystem::path _data;
};

struct EngineOptions {
  std::filesystem::path dataFolder;
  // The settings stay in memory without one.
  std::filesystem::path settingsFile;
  bool isAudible = false;
  // The main catalogue of assets, if it is being read ahead.
  CatalogueReading mainCatalogue;
};

// Binds the engine's services in the process scope, and lets templates name its components.
void InstallEngine(Scope& scope, const EngineOptions& options);

}  // namespace Kelvo::Engine
