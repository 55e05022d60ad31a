#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/file_handle.h"
#include "foundation/log/log_settings.h"

namespace Kelvo::KelvoLib::inline Logging {

// Appends lines to the current log file, rolls to a new one when it is too large or a day old, and prunes old files
// whenever it opens one. Failures go to the console, once until a line is written again; the lines wait for the file,
// up to a megabyte of them.
class LogWriter {
 public:
  // Opens the first file. `fileLock` is shared with the reader.
  LogWriter(LogSettings settings, std::mutex& fileLock);

  void WriteToFile(std::string_view message);

 private:
  bool IsDueForArchiving() const;
  void CreateLogFile();
  void RemoveLogs() const;
  bool IsExpired(const std::filesystem::path& file) const;

  LogSettings _settings;
  std::mutex& _fileLock;
  std::filesystem::path _logFile;
  std::optional<FileHandle> _stream;
  LogTime _currentLogFileDate;
  std::string _pending;
  bool _isFailing = false;
};

}  // namespace Kelvo::KelvoLib::inline Logging
