#pragma once

#include "engine/runtime/wall_clock.h"

namespace Kelvo::Engine {
class Settings;
}

namespace Kelvo::Lumora::Devtools {

// The testers' moves of the machine's clock, kept in the device's settings so that a relaunched game, and the local
// server that runs on its clock, go on at the moved time. A simulated clock is moved by whoever drives it and keeps
// its moves by itself, so nothing of it is stored.
class StoredClockSkip {
 public:
  static constexpr char Key[] = "Developer.ClockSkipSeconds";

  // Moves the clock ahead and stores the whole of the moves at once, so that a game killed right after keeps it.
  static void SkipAhead(Engine::Settings& settings, Engine::WallClock& clock, Engine::TimeSpan span);
  // At the start: moves the machine's clock by what earlier runs stored.
  static void Restore(const Engine::Settings& settings, Engine::WallClock& clock);
};

}  // namespace Kelvo::Lumora::Devtools
