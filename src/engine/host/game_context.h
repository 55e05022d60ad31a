#pragma once

namespace Kelvo::Engine {

// Asks SDL for the pixels and context of the game's window: OpenGL ES 2, eight bits a colour and no depth. The bare
// window that the game is measured against asks for the same.
void RequestGameContext();

}  // namespace Kelvo::Engine
