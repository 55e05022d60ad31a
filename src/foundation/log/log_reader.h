#pragma once

#include <mutex>
#include <string>

#include "foundation/log/log_settings.h"

namespace Kelvo::KelvoLib::inline Logging {

// Reads the log files back, from any thread. It shares the writer's lock, so it never sees half a line.
class LogReader {
 public:
  LogReader(LogSettings settings, std::mutex& fileLock) : _settings(std::move(settings)), _fileLock(fileLock) {}

  // All files, oldest first; empty after a failure, which goes to the console.
  std::string ReadLogs() const;

 private:
  LogSettings _settings;
  std::mutex& _fileLock;
};

}  // namespace Kelvo::KelvoLib::inline Logging
