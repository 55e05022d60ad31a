#pragma once

namespace Kelvo::Engine {

// Sets the allocator up for a long session, so that the memory of a game that plays on stays flat: called as the
// process starts, before the graphics driver or the game allocate, and again by whatever may start first.
void SetUpAllocator();
// Hands the pages that freed memory leaves in the allocator's arenas back to the system, as after a screen has gone:
// they would otherwise stay resident until the game allocates as much again. Takes a few milliseconds, and holds up
// other threads' allocations meanwhile: the game's thread calls it itself where a frame leaves room, as any other
// thread that called it would hold that frame's allocations up.
void GiveFreeMemoryBack();

}  // namespace Kelvo::Engine
