#pragma once

namespace Kelvo::Engine {
class Node;
class Scope;
}  // namespace Kelvo::Engine

namespace Kelvo::Lumora::Cards {

// Binds, in the root scope, what the card collection keeps from start-up on: its models, its calls and the loading
// of its books.
void InstallCardsRoot(Engine::Scope& root);
// Binds, in the main scene's scope, what the card collection does there; its layers go under `parent`.
void InstallCards(Engine::Scope& main, Engine::Node& parent);

}  // namespace Kelvo::Lumora::Cards
