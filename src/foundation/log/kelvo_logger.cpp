#include "foundation/log/kelvo_logger.h"

#include <fmt/chrono.h>

#include "engine/runtime/names.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/log/s_logger.h"

namespace Kelvo::KelvoLib::inline Logging {
namespace {

// Callers take their own reference, so Terminate never frees the logger under a thread that is logging.
std::atomic<std::shared_ptr<ILogger>> currentLogger;

}  // namespace

void KelvoLogger::Initialize(const LogSettings& settings) {
  // A program that just returns still saves its last lines, and does so while the console exists.
  [[maybe_unused]] static const int registered = std::atexit(Terminate);

  const std::shared_ptr<ILogger> existing = currentLogger;
  const std::shared_ptr<ILogger> logger = existing ? existing : std::make_shared<SLogger>();
  logger->Start(settings);
  currentLogger = logger;
  Info("\n\n***************************\n NEW SESSION \n***************************\n");
  Info("Timezone Offset: {0:%H:%M:%S}", WallClock(std::nullopt).Zone().baseOffset);
}

void KelvoLogger::Attach(std::shared_ptr<ILogger> logger) {
  Terminate();
  currentLogger = std::move(logger);
}

void KelvoLogger::Terminate() {
  if (const auto logger = currentLogger.exchange(nullptr)) logger->Stop();
}

void KelvoLogger::Subscribe(LogCallback callback) {
  if (const auto logger = currentLogger.load()) logger->AddLogCallback(std::move(callback));
}

std::optional<std::string> KelvoLogger::ReadLogs() {
  if (const auto logger = currentLogger.load()) return logger->Read();
  return std::nullopt;
}

void KelvoLogger::Log(std::string_view message, LogLevel level) {
  if (const auto logger = currentLogger.load()) logger->Log(message, level);
}

void KelvoLogger::LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args args) {
  if (const auto logger = currentLogger.load()) logger->Log(fmt::vformat(format, args), level);
}

std::string FullText(const std::exception& error) {
  return fmt::format("{}: {}", TypeName(typeid(error)), error.what());
}

}  // namespace Kelvo::KelvoLib::inline Logging
