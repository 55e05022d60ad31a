#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::League {

// Binds, in the main scene's scope, what the league does there.
void InstallLeague(Engine::Scope& main);
// Only what the play-on and exit popups ask of the league.
void InstallLeagueLevelStake(Engine::Scope& scope);

}  // namespace Kelvo::Lumora::League
