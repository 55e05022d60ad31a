#pragma once

#include "engine/runtime/object.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::Player {

constexpr int64_t ToUnixSeconds(DateTime time) {
  return std::chrono::floor<std::chrono::seconds>(time).time_since_epoch().count();
}

// The game clock. It runs in UTC, so that neither travel nor daylight saving moves a timer.
class TimeModel final : public Object {
 public:
  TimeModel() { UpdateTime(); }

  // As read at the last tick of the time service, so that all timers on a screen change together.
  DateTime Now() const { return _now; }
  // Read afresh.
  DateTime NowUnbiased() const;
  void UpdateTime() { _now = NowUnbiased(); }

 private:
  DateTime _now;
};

}  // namespace Kelvo::Lumora::Player
