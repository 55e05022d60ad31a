#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Knights {

// Binds, in the main scene's scope, what the knights challenge does there.
void InstallKnightsChallenge(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Knights
