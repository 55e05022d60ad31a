/*
 * Formats a time as UTC text with whole seconds.
 */
#pragma once

#include <fmt/chrono.h>

#include <string>

#include "engine/runtime/wall_clock.h"

namespace Kelvo::KelvoLib::inline Util {

// "2026-01-15 09:30:00", for log lines.
inline std::string DateText(Engine::DateTime time) {
  // Rounds down, so 09:30:00.900 is shown as 09:30:00.
  const std::time_t seconds = std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
  return fmt::format("{:%F %T}", fmt::gmtime(seconds));
}

}  // namespace Kelvo::KelvoLib::inline Util
