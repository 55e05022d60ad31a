#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Journey {

// Binds, in the main scene's scope, what the journey does there.
void InstallJourney(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Journey
