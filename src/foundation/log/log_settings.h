#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Logging {

// What a clock on the wall shows, to the millisecond.
using LogTime = std::chrono::local_time<std::chrono::milliseconds>;

// The clock that names and ages log files. It is read from the save thread.
class ITime {
 public:
  virtual ~ITime() = default;
  virtual LogTime GetTime() const = 0;
};

class RealTime final : public ITime {
 public:
  LogTime GetTime() const override;
};

// Where the logger writes, and how much it keeps.
struct LogSettings {
  std::filesystem::path Path;
  // Every file of the folder whose name starts with this counts as a log file.
  std::string LogPrefix = "-game";
  // At 0, files are neither rolled nor removed for their age.
  int MaxDays = 0;
  std::int64_t MaxFileSize = 1024 * 1024;
  std::int64_t MaxTotalLogSize = 10 * 1024 * 1024;
  std::chrono::milliseconds SaveInterval{10};
  int MaxFileCount = 10;
  std::shared_ptr<const ITime> Time = std::make_shared<RealTime>();
  bool ConsoleLogsEnabled = false;
  // Colours bracketed tags, while console logs are enabled.
  bool HighlightConsoleLogs = false;

  class SettingsBuilder;
};

// The same settings, step by step.
class LogSettings::SettingsBuilder {
 public:
  explicit SettingsBuilder(std::filesystem::path folder) : _settings{.Path = std::move(folder)} {}

  SettingsBuilder& Prefix(std::string prefix) { return Set(_settings.LogPrefix, std::move(prefix)); }
  SettingsBuilder& MaxDays(int days) { return Set(_settings.MaxDays, days); }
  SettingsBuilder& SaveInterval(std::chrono::milliseconds interval) { return Set(_settings.SaveInterval, interval); }
  SettingsBuilder& MaxFileCount(int count) { return Set(_settings.MaxFileCount, count); }
  SettingsBuilder& MaxFileSize(std::int64_t bytes) { return Set(_settings.MaxFileSize, bytes); }
  SettingsBuilder& MaxTotalLogSize(std::int64_t bytes) { return Set(_settings.MaxTotalLogSize, bytes); }
  SettingsBuilder& Time(std::shared_ptr<const ITime> time) { return Set(_settings.Time, std::move(time)); }
  SettingsBuilder& EnableConsoleLogs() { return Set(_settings.ConsoleLogsEnabled, true); }
  SettingsBuilder& EnableConsoleLogHighlight() { return Set(_settings.HighlightConsoleLogs, true); }
  LogSettings Build() const { return _settings; }

 private:
  template <class T>
  SettingsBuilder& Set(T& field, T value) {
    field = std::move(value);
    return *this;
  }

  LogSettings _settings;
};

}  // namespace Kelvo::KelvoLib::inline Logging
