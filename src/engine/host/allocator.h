#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "engine/runtime/wake_count.h"

namespace Kelvo::Engine {

// Sets the allocator up for a long session, so that the memory of a game that plays on stays flat: called as the
// process starts, before the graphics driver or the game allocate, and again by whatever may start first.
void SetUpAllocator();
// Hands the pages that freed memory leaves in the allocator's arenas back to the system, as after a screen has gone:
// they would otherwise stay resident until the game allocates as much again. Takes 0.2-3.3 ms on a quiet machine and
// tens of milliseconds on a busy one, and holds each arena's lock in turn while it runs, so that other threads'
// allocations from that arena wait for it.
void GiveFreeMemoryBack();

// Gives free memory back on a thread of its own, kept for as long as it lives, so that the thread that asks for it
// never waits for it: done on the game's thread, a giving back took 9.7-27 ms of one frame on a busy machine, however
// much room that frame had left. The thread waits beside the game and gives back at its pace: one that held an arena's
// lock while it waited for a core would hold every thread that allocates from that arena as long.
class MemoryGiver {
 public:
  explicit MemoryGiver(std::function<void()> giveBack = GiveFreeMemoryBack);
  // Waits for a giving back under way, and lets go of one asked for and not yet begun.
  ~MemoryGiver();
  MemoryGiver(const MemoryGiver&) = delete;
  MemoryGiver& operator=(const MemoryGiver&) = delete;

  // Asks for free memory to be given back, and returns at once, neither allocating nor waiting for a lock. One asked
  // for while another runs follows it; asked for again before it has begun, it runs once.
  void Ask();
  // Whether one asked for has not ended yet.
  bool IsGiving() const { return _unfinished.load() > 0; }

 private:
  void Work();

  std::function<void()> _giveBack;
  WakeCount _asked;
  std::atomic<bool> _isAsked = false;
  std::atomic<int> _unfinished = 0;
  std::atomic<bool> _isEnding = false;
  std::thread _thread;
};

}  // namespace Kelvo::Engine
