#include "engine/runtime/beside_the_game.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace Kelvo::Engine {
namespace {

// Any thread may move itself between the usual class and the batch class; where it cannot, it runs as before.
void RunBeside([[maybe_unused]] bool isBeside) {
#if defined(__linux__)
  const sched_param priority{};
  sched_setscheduler(0, isBeside ? SCHED_BATCH : SCHED_OTHER, &priority);
#endif
}

}  // namespace

void RunBesideTheGame() { RunBeside(true); }

bool IsRunningBesideTheGame() {
#if defined(__linux__)
  return sched_getscheduler(0) == SCHED_BATCH;
#else
  return false;
#endif
}

// Work moves a thread beside the game to the usual class, and Waiting moves it back within that work; each moves it
// back as it ends.
PaceBesideTheGame::PaceBesideTheGame(For part)
    : _isBesideAfter(part == For::Work), _isMoved(IsRunningBesideTheGame() == _isBesideAfter) {
  if (_isMoved) RunBeside(!_isBesideAfter);
}

PaceBesideTheGame::~PaceBesideTheGame() {
  if (_isMoved) RunBeside(_isBesideAfter);
}

}  // namespace Kelvo::Engine
