/*
 * Puts a sink of its own behind KelvoLogger and answers questions about the messages it has
 * gathered. The logger and the capture share the sink, whose mutex lets threads log while the test
 * reads.
 */
#include "tests/support/log_capture.h"

#include "foundation/log/i_logger.h"

namespace Kelvo {

class LogCapture::Sink final : public ILogger {
 public:
  void Start(const LogSettings&) override {}
  void Stop() override {}
  std::string Read() override { return fmt::format("{}", fmt::join(Lines(std::nullopt), "\n")); }

  void Log(std::string_view message, LogLevel level) override {
    // Subscribers are called before the lock is taken, so one that reads the lines or logs again
    // does not deadlock on the mutex.
    NotifySubscribers(message);
    const std::lock_guard lock(_mutex);
    _lines.emplace_back(level, message);
  }

  std::vector<std::string> Lines(std::optional<LogLevel> wanted) {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> messages;
    for (const auto& [level, message] : _lines) {
      // No wanted level lets every message through.
      if (!wanted || level == wanted) messages.push_back(message);
    }
    return messages;
  }

  void Clear() {
    const std::lock_guard lock(_mutex);
    _lines.clear();
  }

 private:
  std::mutex _mutex;
  std::vector<std::pair<LogLevel, std::string>> _lines;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) { KelvoLogger::Attach(_sink); }

LogCapture::~LogCapture() { KelvoLogger::Terminate(); }

std::vector<std::string> LogCapture::Lines(std::optional<LogLevel> level) const { return _sink->Lines(level); }

int LogCapture::Count(std::string_view text) const {
  // Counts messages, not occurrences: one that has the text twice adds one.
  return static_cast<int>(
      std::ranges::count_if(Lines(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
}

void LogCapture::Clear() { _sink->Clear(); }

}  // namespace Kelvo
