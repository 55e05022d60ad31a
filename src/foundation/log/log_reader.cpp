/*
 * Joins all log files into one string under the file lock; an exception on the way drops the text
 * gathered so far, so callers never get part of it.
 */
#include "foundation/log/log_reader.h"

#include "engine/storage/files.h"
#include "foundation/log/console_echo.h"
#include "foundation/log/log_files.h"

namespace Kelvo::KelvoLib::inline Logging {

std::string LogReader::ReadLogs() const {
  const std::lock_guard lock(_fileLock);
  try {
    std::string text;
    for (const auto& file : ListLogFiles(_settings)) text += AsText(ReadFile(file));
    return text;
  } catch (const std::exception& error) {
    ConsoleEcho::Report("Error occured while reading : {0}", error);
    return {};
  }
}

}  // namespace Kelvo::KelvoLib::inline Logging
