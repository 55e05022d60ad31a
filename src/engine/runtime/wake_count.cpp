/*
 * Keeps the count in a POSIX semaphore, where each post lets one waiting thread through.
 */
#include "engine/runtime/wake_count.h"

#include <cerrno>
#include <system_error>

namespace Kelvo::Engine {

WakeCount::WakeCount() {
  if (sem_init(&_count, 0, 0) != 0) throw std::system_error(errno, std::generic_category(), "sem_init");
}

WakeCount::~WakeCount() { sem_destroy(&_count); }

void WakeCount::Add(unsigned count) {
  for (unsigned added = 0; added < count; ++added) sem_post(&_count);
}

void WakeCount::Take() {
  // A signal handler can interrupt the wait before anything was taken, so it starts again.
  while (sem_wait(&_count) != 0 && errno == EINTR) {
  }
}

}  // namespace Kelvo::Engine
