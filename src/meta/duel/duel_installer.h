#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Duel {

// Binds, in the main scene's scope, what the instant duel does there; its transition goes under `parent`.
void InstallDuel(Engine::Scope& main, Engine::Node& parent);
// Binds, in the root scope, the prizes paid, which hear of the server's record replacing the player as the game starts.
void InstallDuelRoot(Engine::Scope& root);

}  // namespace Kelvo::Lumora::Duel
