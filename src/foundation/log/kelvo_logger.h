#pragma once

#include <fmt/format.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Logging {

class ILogger;
struct LogSettings;

enum class LogLevel { Debug, Warn, Error, Info };

using LogCallback = std::function<void(std::string_view message)>;

// A truth value as log lines spell it.
constexpr std::string_view BoolText(bool value) { return value ? "True" : "False"; }

namespace Detail {
// A logged truth value reads "True" or "False", wherever it stands among the arguments.
template <class T>
struct Shown {
  using Type = const T&;
};
template <>
struct Shown<bool> {
  using Type = std::string_view;
};
template <class T>
using ShownAs = typename Shown<T>::Type;

template <class T>
ShownAs<T> Show(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return BoolText(value);
  } else {
    return value;
  }
}
}  // namespace Detail

// The process-wide logger, callable from any thread. Until it is initialised, lines are dropped before they are
// formatted. A message without arguments is logged as it stands, braces included.
class KelvoLogger {
 public:
  // Starts writing log files. A second call keeps the first settings.
  static void Initialize(const LogSettings& settings);
  // Sends lines to a logger of the caller's own, in place of the files.
  static void Attach(std::shared_ptr<ILogger> logger);
  // Saves what is still buffered and closes the file.
  static void Terminate();

  // Hears every later message, on the thread that logs it, until Terminate. Ignored before Initialize.
  static void Subscribe(LogCallback callback);
  // The text of all log files, oldest first.
  static std::optional<std::string> ReadLogs();

  static void Log(std::string_view message, LogLevel level);
  static void Info(std::string_view message) { Log(message, LogLevel::Info); }
  static void Debug(std::string_view message) { Log(message, LogLevel::Debug); }
  static void Warn(std::string_view message) { Log(message, LogLevel::Warn); }
  static void Error(std::string_view message) { Log(message, LogLevel::Error); }

  template <class... Args>
  static void Info(fmt::format_string<Detail::ShownAs<Args>...> format, const Args&... args) {
    LogFormatted(LogLevel::Info, format, fmt::make_format_args(Detail::Show(args)...));
  }
  template <class... Args>
  static void Debug(fmt::format_string<Detail::ShownAs<Args>...> format, const Args&... args) {
    LogFormatted(LogLevel::Debug, format, fmt::make_format_args(Detail::Show(args)...));
  }
  template <class... Args>
  static void Warn(fmt::format_string<Detail::ShownAs<Args>...> format, const Args&... args) {
    LogFormatted(LogLevel::Warn, format, fmt::make_format_args(Detail::Show(args)...));
  }
  template <class... Args>
  static void Error(fmt::format_string<Detail::ShownAs<Args>...> format, const Args&... args) {
    LogFormatted(LogLevel::Error, format, fmt::make_format_args(Detail::Show(args)...));
  }

 private:
  static void LogFormatted(LogLevel level, fmt::string_view format, fmt::format_args args);
};

// The failure's type and message.
std::string FullText(const std::exception& error);

}  // namespace Kelvo::KelvoLib::inline Logging
