/*
 * Writes the logger's lines to the console while a flag is set for the calling thread. Code that
 * runs inside that write can ask `IsWriting` and so recognise the line as the logger's own.
 */
#include "foundation/log/console_echo.h"

#include <re2/re2.h>

#include "engine/runtime/console.h"
#include "engine/runtime/strings.h"

namespace Kelvo::KelvoLib::inline Logging::ConsoleEcho {
namespace {

thread_local bool isWriting = false;

Console::Severity SeverityOf(LogLevel level) {
  if (level == LogLevel::Error) return Console::Severity::Error;
  return level == LogLevel::Warn ? Console::Severity::Warning : Console::Severity::Info;
}

}  // namespace

void Write(std::string_view line, LogLevel level) {
  const bool wasWriting = std::exchange(isWriting, true);
  Console::Write(SeverityOf(level), line);
  // Restores the former state rather than false, so a nested write does not clear the flag for the
  // outer one.
  isWriting = wasWriting;
}

void Report(fmt::format_string<std::string> format, const std::exception& error) {
  Write(fmt::format(format, FullText(error)), LogLevel::Error);
}

bool IsWriting() { return isWriting; }

std::string Highlight(std::string_view message) {
  static const RE2 tagRegex(R"((\[(?:\[??[^\[]*?\])))");
  static constexpr std::array TagColors{"#FFCA29", "#00DD88", "#DDDDDD"};

  std::string highlighted(message);
  // Tags are sought in the original message, so the inserted markup is never scanned. In
  // "[A][B][C][D]", C and D share the third colour.
  re2::StringPiece rest(message);
  std::string tag;
  for (std::size_t index = 0; RE2::FindAndConsume(&rest, tagRegex, &tag); ++index) {
    const char* color = TagColors[std::min(index, TagColors.size() - 1)];
    highlighted = ReplaceAll(std::move(highlighted), tag, fmt::format("<b><color={}>{}</color></b>", color, tag));
  }
  return highlighted;
}

}  // namespace Kelvo::KelvoLib::inline Logging::ConsoleEcho
