#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/runtime/console.h"
#include "foundation/log/i_logger.h"
#include "foundation/log/log_reader.h"
#include "foundation/log/log_writer.h"

namespace Kelvo::KelvoLib::inline Logging {

// The file logger. Logging only buffers a line; a thread of its own formats and saves the buffer every interval. It
// also logs the errors of the engine's console.
class SLogger final : public ILogger {
 public:
  ~SLogger() override { Stop(); }

  // Ignored while running.
  void Start(const LogSettings& settings) override;
  // Returns once every buffered line is saved and the file closed.
  void Stop() override;
  void Log(std::string_view message, LogLevel level) override;
  // Leaves out what is still buffered.
  std::string Read() override;

 private:
  struct Line {
    LogLevel level;
    std::string message;
    LogTime time;
    int threadId;

    std::string ToString() const;
  };

  void Record(std::string message, LogLevel level);
  void OnConsoleLine(Console::Severity severity, std::string_view line);
  void RunPeriodicSaveJob();

  LogSettings _settings;
  Console::Listener _formerListener;

  // Never held together with the file lock.
  std::mutex _bufferLock;
  std::vector<Line> _logsInProgress;
  bool _isRunning = false;
  std::condition_variable _stopped;

  std::mutex _fileLock;
  std::optional<LogWriter> _writer;
  std::optional<LogReader> _reader;
  std::thread _saveJob;
};

}  // namespace Kelvo::KelvoLib::inline Logging
