#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Duel {

// Binds, in the main scene's scope, what the instant duel does there; its transition goes under `parent`.
void InstallDuel(Engine::Scope& main, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Duel
