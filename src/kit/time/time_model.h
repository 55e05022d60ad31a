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

  // The clock's whole second at the last tick of the time service, so that all timers on a screen change together.
  DateTime Now() const { return _now; }
  // What a reply's count of seconds up to an end counts from: the clock's whole second as the frame before this one
  // began. The server counts up to an end from its own whole second as it answers, and its answer is read in the next
  // frame, which may be the first of a new second, or of a clock moved ahead, before the tick. Counted so, replies
  // read at any moment of a second name the end that the server means, and the countdowns showing it are not
  // rewritten off the tick.
  DateTime CountsFrom() const { return _countsFrom; }
  // Read afresh.
  DateTime NowUnbiased() const;
  void UpdateTime() {
    _now = std::chrono::floor<std::chrono::seconds>(NowUnbiased());
    _countsFrom = _now;
    _frameBegan = _now;
    Ticked.Raise();
  }
  // Ticks once the clock has left the whole second of `Now`, either way.
  void Tick() {
    const DateTime second = std::chrono::floor<std::chrono::seconds>(NowUnbiased());
    if (second == _now) return;
    _now = second;
    Ticked.Raise();
  }
  // As each frame begins.
  void StartFrame() {
    _countsFrom = _frameBegan;
    _frameBegan = std::chrono::floor<std::chrono::seconds>(NowUnbiased());
  }
  // Until the clock's next whole second.
  double SecondsUntilNextSecond() const {
    const DateTime now = NowUnbiased();
    return std::chrono::duration<double>(std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1) - now)
        .count();
  }

  // After each tick, once `Now` has moved, for what shows the time: all of it shows the new second in one frame.
  Event<> Ticked;

 private:
  DateTime _now;
  DateTime _countsFrom;
  DateTime _frameBegan;
};

}  // namespace Kelvo::Lumora::Player
