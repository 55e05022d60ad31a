/*
 * Gets local time by adding the zone's current UTC offset to the system clock, rounded down to
 * whole milliseconds.
 */
#include "foundation/log/log_settings.h"

#include <fmt/chrono.h>

namespace Kelvo::KelvoLib::inline Logging {

LogTime RealTime::GetTime() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const seconds offset(fmt::localtime(system_clock::to_time_t(now)).tm_gmtoff);
  return LogTime(floor<milliseconds>(now.time_since_epoch()) + offset);
}

}  // namespace Kelvo::KelvoLib::inline Logging
