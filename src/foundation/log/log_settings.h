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
  std::filesystem::path path;
  // Every file of the folder whose name starts with this counts as a log file.
  std::string logPrefix = "-game";
  // At 0, files are neither rolled nor removed for their age.
  int maxDays = 0;
  std::int64_t maxFileSize = 1024 * 1024;
  std::int64_t maxTotalLogSize = 10 * 1024 * 1024;
  std::chrono::milliseconds saveInterval{10};
  int maxFileCount = 10;
  std::shared_ptr<const ITime> time = std::make_shared<RealTime>();
  bool consoleLogsEnabled = false;
  // Colours bracketed tags, while console logs are enabled.
  bool highlightConsoleLogs = false;

  class SettingsBuilder;
};

// The same settings, step by step.
class LogSettings::SettingsBuilder {
 public:
  explicit SettingsBuilder(std::filesystem::path folder) : _settings{.path = std::move(folder)} {}

  SettingsBuilder& Prefix(std::string prefix) { return Set(_settings.logPrefix, std::move(prefix)); }
  SettingsBuilder& MaxDays(int days) { return Set(_settings.maxDays, days); }
  SettingsBuilder& SaveInterval(std::chrono::milliseconds interval) { return Set(_settings.saveInterval, interval); }
  SettingsBuilder& MaxFileCount(int count) { return Set(_settings.maxFileCount, count); }
  SettingsBuilder& MaxFileSize(std::int64_t bytes) { return Set(_settings.maxFileSize, bytes); }
  SettingsBuilder& MaxTotalLogSize(std::int64_t bytes) { return Set(_settings.maxTotalLogSize, bytes); }
  SettingsBuilder& Time(std::shared_ptr<const ITime> time) { return Set(_settings.time, std::move(time)); }
  SettingsBuilder& EnableConsoleLogs() { return Set(_settings.consoleLogsEnabled, true); }
  SettingsBuilder& EnableConsoleLogHighlight() { return Set(_settings.highlightConsoleLogs, true); }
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
