/*
 * Steps a routine from a coroutine until it returns nothing, its owner is gone or the shared timer
 * handle is stopped.
 */
#include "foundation/util/routine_starter.h"

namespace Kelvo::KelvoLib::inline Util {

Timer RoutineStarter::RunRoutine(Object* owner, Routine routine) {
  if (!routine) return {};
  const Timer handle(std::make_shared<bool>(true));
  Step(owner, std::move(routine), handle).RunSilent();
  return handle;
}

Task<> RoutineStarter::Step(Weak<Object> owner, Routine routine, Timer handle) {
  const Finally stop([&handle] { handle.Stop(); });
  while (handle.IsRunning() && owner) {
    Ref<Object> keepAlive = owner.Lock();
    const std::optional<float> wait = routine();
    // Dropped before the wait, so that a sleeping routine does not keep its owner alive.
    keepAlive = nullptr;
    if (!wait) break;
    co_await Delay(*wait);
  }
}

}  // namespace Kelvo::KelvoLib::inline Util
