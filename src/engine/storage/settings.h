#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/runtime/event.h"
#include "engine/runtime/inject.h"
#include "engine/storage/settings_file.h"

namespace Kelvo::Engine {

// The device's stored values. Changes are seen at once, and reach the disk on `Persist`, when the app pauses or quits,
// and when the scope closes. A commit is whole once `Persist` returns; a worker folds the file's log of commits into it
// from time to time. Trouble with the file goes to the console, once until it is over, and never stops the game.
class Settings final : public Object, public IDisposable {
 public:
  // Why changes are waiting to be written.
  enum class Trouble { None, NoRoom, ReadOnly };

  // Keeps the values in memory only.
  Settings() = default;
  // A damaged file is set aside, and the settings start empty.
  explicit Settings(const std::filesystem::path& file);
  ~Settings() override { Commit(); }

  // A key that is missing or holds another kind of value reads as `fallback`.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const { return _values.contains(key); }

  void SetInt(std::string_view key, int value) { Set(key, value); }
  void SetFloat(std::string_view key, float value) { Set(key, value); }
  void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Commits all changes or none. Those that could not be written are tried again the next time, all at once.
  void Persist();
  // None once everything has been written.
  Trouble GetTrouble() const { return _trouble; }
  // Raised when a save fails after the last one that worked.
  Event<> TroubleBegan;

  void Dispose() override { Commit(); }

 private:
  void Commit();
  Task<> FoldLog();
  void Load();
  void SetAside(const SettingsFile::Damaged& damage);
  void Report(Trouble trouble, std::string_view reason);
  void Set(std::string_view key, SettingValue value);
  template <class T>
  T Get(std::string_view key, T fallback) const;

  SettingValues _values;
  std::set<std::string> _changedKeys;
  // Shared with the worker that folds its log.
  std::shared_ptr<SettingsFile> _file;
  bool _isFolding = false;
  Trouble _trouble = Trouble::None;
};

}  // namespace Kelvo::Engine
