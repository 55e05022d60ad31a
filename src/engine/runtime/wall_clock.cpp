/*
 * Tells the time from the machine plus whatever was skipped, or from a simulated moment that moves
 * only through Advance and SkipAhead.
 */
#include "engine/runtime/wall_clock.h"

#include <ctime>

namespace Kelvo::Engine {

DateTime WallClock::UtcNow() const {
  return _simulated ? *_simulated : std::chrono::floor<TimeSpan>(std::chrono::system_clock::now()) + _skipped;
}

DateTime WallClock::LocalNow() const {
  if (_simulated) return *_simulated + _simulatedZone;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The offset is the one in force now, daylight saving included.
  return UtcNow() + std::chrono::seconds(local.tm_gmtoff);
}

TimeZone WallClock::Zone() const {
  if (_simulated) return {.baseOffset = _simulatedZone, .standardName = _simulatedZone.count() == 0 ? "UTC" : "Local"};
  tzset();
  // `timezone` counts seconds west of UTC, hence the minus: one hour east is -3600 there and
  // becomes 3600.
  return {.baseOffset = std::chrono::seconds(-timezone), .hasDaylightSaving = daylight != 0, .standardName = tzname[0]};
}

void WallClock::Advance(TimeSpan span) {
  if (_simulated) *_simulated += span;
}

void WallClock::SkipAhead(TimeSpan span) {
  if (span <= TimeSpan::zero()) return;
  if (_simulated) {
    *_simulated += span;
  } else {
    _skipped += span;
  }
}

}  // namespace Kelvo::Engine
