#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/runtime/event.h"
#include "engine/runtime/object.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {

constexpr int64_t ToUnixSeconds(DateTime time) {
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

// The moment `seconds` after `time`, for a count of seconds that a reply names: held within a century either way, so
// that no count the server sends overflows the clock.
constexpr DateTime SecondsAfter(DateTime time, int64_t seconds) {
  constexpr int64_t Century = int64_t{100} * 366 * 24 * 60 * 60;
  return time + std::chrono::seconds(std::clamp(seconds, -Century, Century));
}

// What is left of a reply's count of seconds once `passed` seconds have gone by, as when a cached reply is read again.
// It stops at the ends of the range, so that neither a count the server sent nor a clock that was moved back wraps it.
constexpr int64_t SecondsLeftAfter(int64_t seconds, int64_t passed) {
  int64_t left = 0;
  if (!__builtin_sub_overflow(seconds, passed, &left)) return left;
  return passed < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The game clock. It runs in UTC, so that neither travel nor daylight saving moves a timer.
class TimeModel final : public Object {
 public:
  TimeModel() { UpdateTime(); }

  // As read at the last tick of the time service, so that all timers on a screen change together.
  DateTime Now() const { return _now; }
  // Read afresh.
  DateTime NowUnbiased() const;
  void UpdateTime() {
    _now = NowUnbiased();
    Ticked.Raise();
  }

  // After each tick, once `Now` has moved, for what shows the time: all of it shows the new second in one frame.
  Event<> Ticked;

 private:
  DateTime _now;
};

}  // namespace Kelvo::Lumora::Player
