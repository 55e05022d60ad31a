/*
 * Serves settings from a map in memory and notes each changed key until it is saved. Commit hands
 * the map and those keys to SettingsFile and forgets the keys only after success, so a failed save
 * is repeated in full by the next one. Persist may also start folding the log on a worker. Report
 * remembers the present trouble, which Commit clears once a save works.
 */
#include "engine/storage/settings.h"

#include <utility>

#include "engine/runtime/runtime.h"

namespace Kelvo::Engine {

Settings::Settings(const std::filesystem::path& file) : _file(std::make_shared<SettingsFile>(file)) {
  try {
    Load();
  } catch (const std::runtime_error& error) {
    // The file may be sound, and this run's defaults must not replace what it holds.
    _file.reset();
    Console::Error(fmt::format("Cannot read {}: {}. Nothing will be saved in this run.", file.string(), error.what()));
  }
  if (_file && _file->IsReadOnly()) {
    Report(Trouble::ReadOnly,
           fmt::format("{} can be read but not written. Nothing will be saved until it can be", file.string()));
  }
  GetRuntime().Paused.Subscribe(this, &Settings::Persist);
  GetRuntime().Quitting.Subscribe(this, &Settings::Commit);
}

void Settings::Load() {
  try {
    _values = _file->Load();
  } catch (const SettingsFile::Damaged& damage) {
    SetAside(damage);
  }
}

void Settings::SetAside(const SettingsFile::Damaged& damage) {
  const std::filesystem::path aside = _file->SetAside();
  Console::Error(fmt::format("The settings file is damaged ({}). It was kept as {}.", damage.what(), aside.string()));
  // When damage is found during a save, the new file starts empty, so every value must be written
  // again and not just the changed ones. During loading the map is still empty and nothing is
  // marked.
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
}

template <class T>
T Settings::Get(std::string_view key, T fallback) const {
  const auto found = _values.find(key);
  // The stored type must match exactly: an int 3 read through GetFloat gives the fallback.
  const T* value = found == _values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

int Settings::GetInt(std::string_view key, int fallback) const { return Get(key, fallback); }

float Settings::GetFloat(std::string_view key, float fallback) const { return Get(key, fallback); }

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  return Get(key, std::string(fallback));
}

void Settings::Set(std::string_view key, SettingValue value) {
  // Equality covers the type too, so replacing int 1 with float 1 counts as a change.
  if (const auto found = _values.find(key); found != _values.end() && found->second == value) return;
  _values.insert_or_assign(std::string(key), std::move(value));
  _changedKeys.emplace(key);
}

void Settings::DeleteKey(std::string_view key) {
  // The key is gone from the map but stays among the changed ones, which is how Save knows to
  // delete its row.
  if (_values.erase(std::string(key)) > 0) _changedKeys.emplace(key);
}

void Settings::DeleteAll() {
  for (const auto& [key, value] : _values) _changedKeys.insert(key);
  _values.clear();
}

void Settings::Persist() {
  Commit();
  if (_file && _file->IsLogLong() && !_isFolding) FoldLog().RunSilent();
}

Task<> Settings::FoldLog() {
  _isFolding = true;
  const Finally folded([this] { _isFolding = false; });
  try {
    // The worker holds its own share of the file, which keeps it open until the fold ends.
    co_await RunInBackground([file = _file] { file->FoldLog(); });
  } catch (const std::runtime_error&) {
    // The log still holds every commit, and the next save past the length tries again.
  }
}

void Settings::Commit() {
  if (!_file || _changedKeys.empty()) return;
  try {
    // The inner block lets the second save fail into the handlers below. SetAside has by then
    // added every remaining key to the changed ones.
    try {
      _file->Save(_values, _changedKeys);
    } catch (const SettingsFile::Damaged& damage) {
      SetAside(damage);
      _file->Save(_values, _changedKeys);
    }
    _changedKeys.clear();
    if (_trouble != Trouble::None) Console::Write(Console::Severity::Info, "The settings are saved again.");
    _trouble = Trouble::None;
  } catch (const SettingsFile::NotWritable& error) {
    // NotWritable derives from std::runtime_error, so this handler must stay ahead of the general
    // one.
    Report(Trouble::ReadOnly, fmt::format("Cannot save the settings: {}", error.what()));
  } catch (const std::runtime_error& error) {
    Report(Trouble::NoRoom, fmt::format("Cannot save the settings: {}", error.what()));
  }
}

void Settings::Report(Trouble trouble, std::string_view reason) {
  // A full disk fails every save until there is room again, and the log would fill with the same line.
  if (trouble == _trouble) return;
  const Trouble before = std::exchange(_trouble, trouble);
  Console::Error(reason);
  // A change from one trouble to another is logged but raises no second event.
  if (before == Trouble::None) TroubleBegan.Raise();
}

}  // namespace Kelvo::Engine
