/*
 * Passes each line from the logging thread to subscribers, then into a buffer that the save thread
 * swaps out and writes. Console errors join at the same point as logged messages. Start creates
 * writer and reader before the thread that uses them, and Stop takes them down in reverse.
 */
#include "foundation/log/s_logger.h"

#include "foundation/log/console_echo.h"
#include "foundation/log/log_files.h"

namespace Kelvo::KelvoLib::inline Logging {
namespace {

// Threads are numbered from 1 in the order in which they first log.
int CurrentThreadId() {
  static std::atomic<int> lastId = 0;
  thread_local const int id = ++lastId;
  return id;
}

}  // namespace

std::string SLogger::Line::ToString() const {
  // Indexed by LogLevel, so the letters must keep the order of that enum.
  constexpr std::string_view Levels = "DWEI";
  return fmt::format("[{0}] T-{3}, {1} : {2}", FormatLineTime(time), Levels[static_cast<int>(level)], message,
                     threadId);
}

void SLogger::Start(const LogSettings& settings) {
  if (_saveJob.joinable()) return;
  _settings = settings;
  _writer.emplace(settings, _fileLock);
  _reader.emplace(settings, _fileLock);
  _isRunning = true;
  _saveJob = std::thread(&SLogger::RunPeriodicSaveJob, this);
  _formerListener = Console::SetListener(std::bind_front(&SLogger::OnConsoleLine, this));
}

void SLogger::Stop() {
  if (!_saveJob.joinable()) return;
  Console::SetListener(std::move(_formerListener));
  {
    // Changed under the lock, or the save thread could test the flag, miss the notification and
    // sleep out its interval.
    const std::lock_guard lock(_bufferLock);
    _isRunning = false;
  }
  _stopped.notify_one();
  _saveJob.join();
  // Only after the join, since the save thread uses the writer without a lock. The reader stays,
  // so Read still works after Stop.
  _writer.reset();
}

void SLogger::Log(std::string_view message, LogLevel level) {
  const bool highlights = _settings.consoleLogsEnabled && _settings.highlightConsoleLogs;
  std::string text = highlights ? ConsoleEcho::Highlight(message) : std::string(message);
  if (_settings.consoleLogsEnabled)
    ConsoleEcho::Write(fmt::format("T-{0}, kelvo - {1}", CurrentThreadId(), text), level);
  Record(std::move(text), level);
}

std::string SLogger::Read() { return _reader ? _reader->ReadLogs() : std::string(); }

void SLogger::Record(std::string message, LogLevel level) {
  // Called before the buffer lock is taken, so a subscriber that logs does not deadlock.
  NotifySubscribers(message);
  Line line{level, std::move(message), RealTime().GetTime(), CurrentThreadId()};
  const std::lock_guard lock(_bufferLock);
  _logsInProgress.push_back(std::move(line));
}

void SLogger::OnConsoleLine(Console::Severity severity, std::string_view line) {
  // Skips what the echo itself prints, or an echoed error would be logged again.
  if (severity == Console::Severity::Error && !ConsoleEcho::IsWriting()) Record(std::string(line), LogLevel::Error);
}

void SLogger::RunPeriodicSaveJob() {
  std::vector<Line> logsAboutToWrite;
  for (bool isLastPass = false; !isLastPass;) {
    {
      std::unique_lock lock(_bufferLock);
      // True once Stop has cleared the flag; the swap and the writing below still run, which saves
      // the last lines.
      isLastPass = _stopped.wait_for(lock, _settings.saveInterval, [this] { return !_isRunning; });
      logsAboutToWrite.swap(_logsInProgress);
    }
    for (const Line& line : logsAboutToWrite) _writer->WriteToFile(line.ToString());
    logsAboutToWrite.clear();
  }
}

}  // namespace Kelvo::KelvoLib::inline Logging
