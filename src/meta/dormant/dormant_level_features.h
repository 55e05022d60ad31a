#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora {

// The features that the level's popups and the shop ask about, but that never run.
void InstallDormantLevelFollowers(Engine::Scope& main);

}  // namespace Kelvo::Lumora
