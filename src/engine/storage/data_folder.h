#pragma once

#include <filesystem>

#include "engine/storage/file_handle.h"

namespace Kelvo::Engine {

// The folder of the player's settings, logs and caches, held by one running game at a time.
class DataFolder {
 public:
  // $XDG_DATA_HOME/pebblemoor, or the same under ~/.local/share.
  static std::filesystem::path DefaultPath();

  // Creates the folder, owner-only, when it is missing. Throws, with a message meant for the player, when it cannot be
  // written or another game holds it.
  explicit DataFolder(const std::filesystem::path& path);

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path SettingsFile() const { return _path / "settings.db"; }

 private:
  std::filesystem::path _path;
  FileHandle _lock;
};

}  // namespace Kelvo::Engine
