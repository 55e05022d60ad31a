#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Knights {

// Binds, in the main scene's scope, what the knights challenge does there.
void InstallKnightsChallenge(Engine::Scope& main);
// Only its models and what it shows and stakes in a level.
void InstallKnightsChallengeLevel(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Knights
