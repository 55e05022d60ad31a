#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::League {

// Binds, in the main scene's scope, what the league does there.
void InstallLeague(Engine::Scope& main);

}  // namespace Kelvo::Lumora::League
