#pragma once

namespace Kelvo::Engine {
class Scope;
}

namespace Kelvo::Lumora::Game {

// Binds the rules of the game scene's board with its boosters and its clock, and `ILevelController`. The scene adds the
// presentation, the interfaces of `board_surroundings.h`, `IBoostersView`, `IReturnTownListener` and
// `IReplayLevelListener`. The `GameModel` is the outer scope's.
void InstallSinglePlayerBoard(Engine::Scope& scope);

}  // namespace Kelvo::Lumora::Game
