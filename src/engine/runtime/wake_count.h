#pragma once

#include <semaphore.h>

namespace Kelvo::Engine {

// What a few threads are asked to take up, counted: each that is added wakes one thread that waits for it. Adding never
// waits. A condition variable's signal may, in glibc: it waits for the threads that an earlier signal woke to leave
// their wait, and on a busy machine those wait for a core first. The game's thread waited up to 27 ms in it as a popup
// asked for its pictures to be decoded, one after another.
class WakeCount {
 public:
  WakeCount();
  ~WakeCount();
  WakeCount(const WakeCount&) = delete;
  WakeCount& operator=(const WakeCount&) = delete;

  void Add(unsigned count = 1);
  // Waits until one has been added that no other thread has taken, and takes it.
  void Take();

 private:
  sem_t _count;
};

}  // namespace Kelvo::Engine
