#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::CarRace {

// Binds the race in the main scene's scope: its models, calls, hub members, icon, popups and the scene's opener.
void InstallCarRace(Engine::Scope& main);

}  // namespace Kelvo::Lumora::CarRace
