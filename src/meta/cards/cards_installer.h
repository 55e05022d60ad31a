#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Cards {

// Binds, in the root scope, what the card collection keeps from start-up on: its models, its calls and the loading
// of its books.
void InstallCardsRoot(Engine::Scope& root);
// Binds, in the main scene's scope, what the card collection does there.
void InstallCards(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Cards
