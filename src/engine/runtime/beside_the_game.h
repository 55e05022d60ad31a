#pragma once

namespace Kelvo::Engine {

// For the threads that work beside the game's own in its frames: those that decode pictures ahead, run jobs in the
// background, hand textures to the driver and give free memory back. Puts the calling thread in the scheduler's batch
// class where there is one (Linux): the same share of the CPU as before, but its waking never takes the core from the
// thread running there. The game's thread wakes these threads in its frames and goes on with its own work; a woken one
// that landed on its core took that core, and the frame waited out the woken thread's turn on the wall clock, with
// little of its own CPU. Elsewhere it does nothing.
void RunBesideTheGame();

// Whether the calling thread runs so.
bool IsRunningBesideTheGame();

// Held by such a thread over a piece of its work (For::Work): it runs in the scheduler's usual class until this ends,
// and beside the game again after, so that only its waking for the work is left out of the game's way. On a loaded
// machine a thread of the batch class that was preempted stood up to 50 ms on its core's queue before it ran again, and
// what it held meanwhile held the game's thread as long: the driver's lock over the textures in the middle of a call,
// the allocator's arena, the process's map of its memory. Within such work, held while the thread waits to be woken
// again by the game's thread (For::Waiting): beside the game meanwhile, so that its waking takes no core from the game.
// A thread that is not moved between the classes so is left as it is.
class PaceBesideTheGame {
 public:
  enum class For { Work, Waiting };

  explicit PaceBesideTheGame(For part);
  ~PaceBesideTheGame();
  PaceBesideTheGame(const PaceBesideTheGame&) = delete;
  PaceBesideTheGame& operator=(const PaceBesideTheGame&) = delete;

 private:
  bool _isBesideAfter;
  bool _isMoved;
};

}  // namespace Kelvo::Engine
