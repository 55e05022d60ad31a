#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::LadyBug {

// Binds, in the game scene's scope, what the ladybug events keep of one level.
void InstallLadyBugLevel(Engine::Scope& game);

}  // namespace Kelvo::Lumora::LadyBug
