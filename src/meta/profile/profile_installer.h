#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Profile {

// Binds, in the main scene's scope, what the profile does there.
void InstallProfile(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Profile
