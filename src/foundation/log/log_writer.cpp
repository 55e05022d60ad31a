#include "foundation/log/log_writer.h"

#include "foundation/log/console_echo.h"
#include "foundation/log/log_files.h"

namespace Kelvo::KelvoLib::inline Logging {
namespace {

// What waits for a file that cannot be written, as on a full disk; the oldest lines go first.
constexpr std::size_t MaxPendingBytes = 1 << 20;

}  // namespace

LogWriter::LogWriter(LogSettings settings, std::mutex& fileLock) : _settings(std::move(settings)), _fileLock(fileLock) {
  CreateLogFile();
}

void LogWriter::WriteToFile(std::string_view message) {
  if (message.empty()) return;
  const std::lock_guard lock(_fileLock);
  // The lines that tell of a full disk must not be lost to it: they wait until the file takes them.
  _pending += fmt::format("{}\n", message);
  if (_pending.size() > MaxPendingBytes) {
    const std::size_t cut = _pending.find('\n', _pending.size() - MaxPendingBytes);
    _pending.erase(0, cut == std::string::npos ? _pending.size() : cut + 1);
  }
  try {
    if (!_stream || IsDueForArchiving()) CreateLogFile();
    if (!_stream) throw std::runtime_error("No log file is open");
    _stream->Write(AsBytes(_pending));
    _pending.clear();
    _isFailing = false;
  } catch (const std::exception& error) {
    // Once until it works again, or a full disk would fill the console.
    if (!std::exchange(_isFailing, true)) ConsoleEcho::Report("Cannot flush streamWriter: {0}", error);
  }
}

bool LogWriter::IsDueForArchiving() const {
  if (_settings.maxDays == 0) return false;
  return _stream->Size() >= _settings.maxFileSize ||
         _settings.time->GetTime() - _currentLogFileDate >= std::chrono::days(1);
}

void LogWriter::CreateLogFile() {
  _stream.reset();
  _currentLogFileDate = _settings.time->GetTime();
  _logFile = LogFilePath(_settings, _currentLogFileDate);
  try {
    _stream.emplace(_logFile, FileHandle::Mode::Append);
  } catch (const std::exception& error) {
    if (!_isFailing) ConsoleEcho::Report("Cannot create streamWriter: {0}", error);
  }
  // Also after a failed opening, since pruning may make the room that was missing.
  try {
    RemoveLogs();
  } catch (const std::exception& error) {
    ConsoleEcho::Report("Error occured while checking a log file: {0}", error);
  }
}

void LogWriter::RemoveLogs() const {
  const auto files = ListLogFiles(_settings);
  int count = 0;
  std::int64_t totalSize = 0;
  for (auto file = files.rbegin(); file != files.rend(); ++file) {
    ++count;
    totalSize += static_cast<std::int64_t>(std::filesystem::file_size(*file));
    // The open file is not the newest by name after the clock was set back.
    if (*file == _logFile) continue;
    if (count > _settings.maxFileCount || totalSize >= _settings.maxTotalLogSize || IsExpired(*file)) {
      std::filesystem::remove(*file);
    }
  }
}

bool LogWriter::IsExpired(const std::filesystem::path& file) const {
  if (_settings.maxDays == 0) return false;
  try {
    const auto age = _settings.time->GetTime() - GetDateFromFileName(file, _settings.logPrefix);
    return age >= std::chrono::days(_settings.maxDays);
  } catch (const std::invalid_argument& error) {
    ConsoleEcho::Report("Error occured while checking a log file: {0}", error);
    return false;
  }
}

}  // namespace Kelvo::KelvoLib::inline Logging
