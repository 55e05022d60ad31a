#pragma once

#include <functional>
#include <optional>

#include "engine/runtime/task.h"
#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Runs frame-stepped routines, such as countdowns that show their first value at once.
class RoutineStarter final : public Object {
 public:
  // One step. It returns the scaled seconds until the next, 0 for the next frame, or nothing when the routine is over.
  using Routine = std::function<std::optional<float>()>;

  // Takes the first step inside the call. The routine ends with `owner`, so it may capture that as `this`.
  Timer RunRoutine(Object* owner, Routine routine);
  // Harmless for a routine that has ended or never began.
  static void KillRoutine(Timer handle) { handle.Stop(); }

 private:
  Task<> Step(Weak<Object> owner, Routine routine, Timer handle);
};

}  // namespace Kelvo::KelvoLib::inline Util
