/*
 * Chooses, creates and claims the data folder. The constructor creates the folder before it opens
 * the lock file inside, and the lock then lasts as long as the object.
 */
#include "engine/storage/data_folder.h"

#include <cstdlib>

namespace Kelvo::Engine {
namespace {

namespace fs = std::filesystem;

// A folder that the player already had keeps its permissions; our files in it are owner-only all the same.
fs::path Created(const fs::path& path) {
  // The result is true only when the folder was newly made, so an existing one is left alone.
  if (fs::create_directories(path)) fs::permissions(path, fs::perms::owner_all);
  return fs::absolute(path);
}

fs::path PathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

fs::path DataFolder::DefaultPath() {
  // An unset variable arrives as an empty path, which is not absolute, so it falls through to HOME
  // just as a relative one does.
  if (const fs::path data = PathFromEnvironment("XDG_DATA_HOME"); data.is_absolute()) return data / "pebblemoor";
  if (const fs::path home = PathFromEnvironment("HOME"); !home.empty()) return home / ".local/share/pebblemoor";
  throw std::runtime_error("Neither XDG_DATA_HOME nor HOME is set. Name a folder for your progress with --data-dir.");
}

DataFolder::DataFolder(const fs::path& path)
    : _path(Created(path)), _lock(_path / "game.lock", FileHandle::Mode::Append) {
  if (!_lock.TryLock()) {
    throw std::runtime_error(fmt::format(
        "Another game is already running on {}. Close it, or name another folder with --data-dir.", _path.string()));
  }
}

}  // namespace Kelvo::Engine
