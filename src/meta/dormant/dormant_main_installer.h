#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora {

// Binds, in the main scene's scope, the controllers of the features that never run.
void InstallDormantMainFeatures(Engine::Scope& main);

}  // namespace Kelvo::Lumora
