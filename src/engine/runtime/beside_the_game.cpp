#include "engine/runtime/beside_the_game.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace Kelvo::Engine {

void RunBesideTheGame() {
#if defined(__linux__)
  // Any thread may move itself between the usual class and this one; where it cannot, it runs as before.
  const sched_param priority{};
  sched_setscheduler(0, SCHED_BATCH, &priority);
#endif
}

bool IsRunningBesideTheGame() {
#if defined(__linux__)
  return sched_getscheduler(0) == SCHED_BATCH;
#else
  return false;
#endif
}

}  // namespace Kelvo::Engine
