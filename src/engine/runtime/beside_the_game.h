#pragma once

namespace Kelvo::Engine {

// For the threads that work beside the game's own in its frames: those that decode pictures ahead, run jobs in the
// background, hand textures to the driver and give free memory back. Puts the calling thread in the scheduler's batch
// class where there is one (Linux): the same share of the CPU as before, but its waking never takes the core from the
// thread running there. The game's thread wakes these threads in its frames and goes on with its own work; a woken one
// that landed on its core took that core, and the frame waited out the woken thread's turn on the wall clock, with
// little of its own CPU. Elsewhere it does nothing.
void RunBesideTheGame();

// Whether the calling thread runs so; for tests.
bool IsRunningBesideTheGame();

}  // namespace Kelvo::Engine
