// Stand-ins for a person, which choose the next tap on a board. None of them uses a booster.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "board/core/headless_board.h"
#include "engine/runtime/random.h"

namespace Kelvo::Tools {

using Lumora::Game::BoardCore;
using Lumora::Game::HeadlessBoard;

// The ids of the cells to tap, in order.
using Solution = std::vector<int>;

// Sees only the tray and the uncovered tiles: takes a triple when there is one, and otherwise works towards one.
// Nothing if no tile can be tapped.
std::optional<int> ChooseSimply(const BoardCore& board, Random& random);

// Fills the tray towards its end: of the cells in `tappable`, the one whose kind the tray holds least of. Nothing if
// there are none.
std::optional<int> ChooseLosing(const BoardCore& board, const std::vector<int>& tappable);

// Takes the first tap that is possible out of `remaining`. Only a frog can make that another than the first.
std::optional<int> ChooseFromSolution(const BoardCore& board, Solution& remaining);

// Plays the loaded level to its end, and returns the taps if they won it.
std::optional<Solution> PlayOut(HeadlessBoard& board, const std::function<std::optional<int>()>& choose);

// The share of games that the simple player wins.
float MeasureWinRate(HeadlessBoard& board, const Lumora::Game::LevelDescription& level, int games, Random& random);

}  // namespace Kelvo::Tools
