#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Cards {

// Binds, in the main scene's scope, what the card collection does there.
void InstallCards(Engine::Scope& main);

}  // namespace Kelvo::Lumora::Cards
