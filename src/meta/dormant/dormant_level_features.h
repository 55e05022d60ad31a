#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora {

// The features that would follow the player's levels, but never run: those of the main scene, and of the level scene.
void InstallDormantLevelFollowers(Engine::Scope& main);
void InstallDormantLevelFeatures(Engine::Scope& game);

}  // namespace Kelvo::Lumora
