#pragma once

namespace Kelvo::Engine {

// Sets the allocator up for a long session, so that the memory of a game that plays on stays flat: called as the
// process starts, before the graphics driver or the game allocate, and again by whatever may start first.
void SetUpAllocator();

}  // namespace Kelvo::Engine
