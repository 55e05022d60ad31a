#pragma once

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace Kelvo::Engine {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// The SQLite file behind Settings. Failures throw std::runtime_error. Only FoldLog may be called on another thread: the
// other calls wait for it.
class SettingsFile {
 public:
  struct Damaged : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  // The file, or its folder, may be read but not written.
  struct NotWritable : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  explicit SettingsFile(std::filesystem::path path) : _path(std::move(path)) {}

  // Writes nothing, so it works on a full disk, and reads a file that cannot be written as well.
  SettingValues Load();
  // Whether the file was found to be read-only at the last Load or Save.
  bool IsReadOnly() const { return _isReadOnly; }
  // One transaction: each of `keys` is written, or deleted when `values` lacks it.
  void Save(const SettingValues& values, const std::set<std::string>& keys);
  // Moves the file to a name that is still free and returns that name. The next Save starts a new file.
  std::filesystem::path SetAside();

  // Whether the write-ahead log has grown long enough to be folded into the file. Saves never fold it themselves, since
  // that waits for the disk twice.
  bool IsLogLong() const { return _loggedPages >= LongLogPages; }
  // Copies the log's commits into the file, so that the next saves start the log again.
  void FoldLog();

 private:
  class Statement;
  struct Closer {
    void operator()(sqlite3* database) const;
  };

  void Open();
  SettingValues LoadReadOnly();
  SettingValues Rows();
  void Connect(int flags);
  void Execute(const char* sql);

  // SQLite folds its log itself from this many pages on.
  static constexpr int LongLogPages = 1000;

  std::filesystem::path _path;
  std::mutex _using;
  std::unique_ptr<sqlite3, Closer> _database;
  bool _isReadOnly = false;
  std::atomic<int> _loggedPages = 0;
};

}  // namespace Kelvo::Engine
