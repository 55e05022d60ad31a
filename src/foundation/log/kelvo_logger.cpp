#include "foundation/log/kelvo_logger.h"

#include "foundation/log/i_logger.h"

namespace Kelvo::KelvoLib::inline Logging {
namespace {

// Callers take their own reference, so Terminate never frees the logger under a thread that is logging.
std::atomic<std::shared_ptr<ILogger>> currentLogger;

}  // namespace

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

}  // namespace Kelvo::KelvoLib::inline Logging
