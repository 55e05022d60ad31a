#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;

namespace Kelvo::Engine {

using SettingValue = std::variant<int, float, std::string>;
using SettingValues = std::map<std::string, SettingValue, std::less<>>;

// The SQLite file behind Settings. Failures throw std::runtime_error.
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

  std::filesystem::path _path;
  std::unique_ptr<sqlite3, Closer> _database;
  bool _isReadOnly = false;
};

}  // namespace Kelvo::Engine
