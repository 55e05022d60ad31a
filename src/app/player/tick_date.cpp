#include "app/player/tick_date.h"

#include <algorithm>

namespace Kelvo::Lumora::Player {
namespace {

constexpr uint64_t LocalClockMark = uint64_t{1} << 63;
constexpr int64_t TickRange = int64_t{1} << 62;
constexpr int64_t TicksPerDay = TimeSpan{std::chrono::days{1}}.count();

}  // namespace

int64_t ToTickDate(DateTime time) {
  if (time <= MinDateTime) return 0;
  return static_cast<int64_t>(LocalClockMark | static_cast<uint64_t>(ToTicks(std::min(time, MaxDateTime))));
}

std::optional<DateTime> FromTickDate(int64_t tickDate) {
  int64_t ticks = tickDate & (TickRange - 1);
  // A local time on the first day of the year 1 can lie before it in UTC, and is then stored wrapped around.
  const bool isLocal = (static_cast<uint64_t>(tickDate) & LocalClockMark) != 0;
  if (isLocal && ticks > TickRange - TicksPerDay) ticks -= TickRange;
  if (ticks > ToTicks(MaxDateTime)) return std::nullopt;
  return FromTicks(ticks);
}

}  // namespace Kelvo::Lumora::Player
