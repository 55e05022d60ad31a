#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Kelvo::Engine {

// Saves and messages count time in ticks of 100 ns since 0001-01-01.
using TimeSpan = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using DateTime = std::chrono::sys_time<TimeSpan>;

constexpr DateTime MinDateTime = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

constexpr int64_t ToTicks(DateTime time) { return (time - MinDateTime).count(); }
constexpr DateTime FromTicks(int64_t ticks) { return MinDateTime + TimeSpan(ticks); }
constexpr TimeSpan FromSeconds(double seconds) {
  return std::chrono::round<TimeSpan>(std::chrono::duration<double>(seconds));
}

struct TimeZone {
  // Outside daylight saving time.
  std::chrono::seconds baseOffset{0};
  bool hasDaylightSaving = false;
  std::string standardName = "UTC";
};

// The date and time of day: the machine's, or a simulated one that starts at a given moment and moves with the frames,
// in a zone that is UTC unless told otherwise.
class WallClock {
 public:
  explicit WallClock(std::optional<DateTime> simulatedStart, std::chrono::minutes simulatedZone = {})
      : _simulated(simulatedStart), _simulatedZone(simulatedZone) {}

  DateTime UtcNow() const;
  DateTime LocalNow() const;
  TimeZone Zone() const;

  // Moves a simulated clock; the machine's moves by itself.
  void Advance(TimeSpan span);
  // Moves either clock ahead for good, as a tester does to see a timed event end.
  void SkipAhead(TimeSpan span);
  // Moves a simulated clock to another zone.
  void SetSimulatedZone(std::chrono::minutes offset) { _simulatedZone = offset; }
  std::chrono::minutes SimulatedZone() const { return _simulatedZone; }
  bool IsSimulated() const { return _simulated.has_value(); }

 private:
  std::optional<DateTime> _simulated;
  std::chrono::minutes _simulatedZone{0};
  // Added to the machine's time.
  TimeSpan _skipped{0};
};

}  // namespace Kelvo::Engine
