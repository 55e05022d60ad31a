#pragma once

#include <exception>

#include "foundation/log/kelvo_logger.h"

// What the logger itself writes to the engine's console. The logger also captures the console's errors, and must not
// hear these again.
namespace Kelvo::KelvoLib::inline Logging::ConsoleEcho {

void Write(std::string_view line, LogLevel level);
// A failure of the log files.
void Report(fmt::format_string<std::string> format, const std::exception& error);
// Whether this thread is inside Write or Report.
bool IsWriting();

// Colours the message's bracketed tags: the first, the second, and all later ones alike.
std::string Highlight(std::string_view message);

}  // namespace Kelvo::KelvoLib::inline Logging::ConsoleEcho
