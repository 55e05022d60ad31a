/*
 * Moves the clock ahead and keeps a running total in the settings, which Restore applies in one
 * move.
 */
#include "devtools/stored_clock_skip.h"

#include "engine/storage/settings.h"

namespace Kelvo::Lumora::Devtools {

void StoredClockSkip::SkipAhead(Settings& settings, WallClock& clock, TimeSpan span) {
  // Clock and settings get the same whole seconds: 90.7 seconds move both by 90, and less than one
  // second does nothing.
  const auto seconds = std::chrono::floor<std::chrono::seconds>(span);
  if (seconds <= std::chrono::seconds::zero()) return;
  clock.SkipAhead(seconds);
  if (clock.IsSimulated()) return;
  settings.SetInt(Key, settings.GetInt(Key) + static_cast<int>(seconds.count()));
  settings.Persist();
}

void StoredClockSkip::Restore(const Settings& settings, WallClock& clock) {
  if (clock.IsSimulated()) return;
  clock.SkipAhead(std::chrono::seconds(settings.GetInt(Key)));
}

}  // namespace Kelvo::Lumora::Devtools
