#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Profile {

// Binds, in the main scene's scope, what the profile does there; its tutorial's layer goes below `parent`.
void InstallProfile(Engine::Scope& main, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Profile
