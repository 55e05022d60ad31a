#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Game {

class BoardView;

// Binds a board that was made from the template "Board" in `scope`, beside the board's rules: `IBoardView`, its views
// and pools, and the animations of its tiles and blockers. A board takes presses as
// they come; binding another `IInputAdapter` afterwards changes that.
void InstallBoardPresentation(Scope& scope, BoardView& board);

// Afterwards, for the board that has boosters: `ISinglePlayerGameAnimationController`, which plays them through an
// `ISinglePlayerGameAnimationView`.
void InstallSinglePlayerAnimations(Scope& scope);

}  // namespace Kelvo::Lumora::Game
