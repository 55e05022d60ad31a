#pragma once

#include <cstdint>

#include "engine/runtime/wall_clock.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util::TimeUtils {

// Time stamps are milliseconds since 1970-01-01 UTC. The clock is `GetRuntime().GetWallClock()`.
std::int64_t GetUnixTimestamp(const WallClock& clock);
constexpr DateTime DateTimeFromUnixTimestamp(std::int64_t timeStamp) {
  return DateTime(std::chrono::milliseconds(timeStamp));
}
// Adds the offset in force now, not the one of that date.
DateTime LocalDateTimeFromUnixTimestamp(const WallClock& clock, std::int64_t timeStamp);

// The local offset from UTC at this moment, daylight saving included.
TimeSpan GetTimeZoneOffset(const WallClock& clock);
// The zone as the server knows it, the same all year: 530 for +05:30, and -400 for -05:00 with daylight saving.
std::int16_t GetTimeZoneTag(const WallClock& clock);

}  // namespace Kelvo::KelvoLib::inline Util::TimeUtils
