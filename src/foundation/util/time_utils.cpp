/*
 * Derives time stamps, the current offset and the zone tag from a wall clock. The current offset
 * is the difference of two readings and moves with daylight saving, while the tag is built from
 * the zone's base offset and its daylight saving flag.
 */
#include "foundation/util/time_utils.h"

#include "foundation/log/kelvo_logger.h"

namespace Kelvo::KelvoLib::inline Util::TimeUtils {

using namespace std::chrono;

std::int64_t GetUnixTimestamp(const WallClock& clock) {
  return duration_cast<milliseconds>(clock.UtcNow().time_since_epoch()).count();
}

DateTime LocalDateTimeFromUnixTimestamp(const WallClock& clock, std::int64_t timeStamp) {
  return DateTimeFromUnixTimestamp(timeStamp) + GetTimeZoneOffset(clock);
}

TimeSpan GetTimeZoneOffset(const WallClock& clock) {
  // The clock moves on between the two readings.
  return round<minutes>(clock.LocalNow() - clock.UtcNow());
}

std::int16_t GetTimeZoneTag(const WallClock& clock) {
  const TimeZone zone = clock.Zone();
  const auto wholeHours = duration_cast<hours>(zone.baseOffset);
  const auto restMinutes = duration_cast<minutes>(zone.baseOffset - wholeHours);
  // Both parts are cut towards zero and share a sign: -03:30 without daylight saving gives -3 and
  // -30, so -330.
  const auto tag =
      static_cast<std::int16_t>((wholeHours.count() + (zone.hasDaylightSaving ? 1 : 0)) * 100 + restMinutes.count());
  KelvoLogger::Info("TimeZoneInfo: {0}, IsDaylightSavingTime: {1}, SupportsDaylightSavingTime: {2}", tag,
                    BoolText(GetTimeZoneOffset(clock) != zone.baseOffset), BoolText(zone.hasDaylightSaving));
  return tag;
}

}  // namespace Kelvo::KelvoLib::inline Util::TimeUtils
