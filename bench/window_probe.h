#pragma once

#include <chrono>

namespace Kelvo::Tools {

// The window benchmark starts this program again as `--window-probe bare` or `--window-probe game DATA_FOLDER`, so
// that each window is measured in a process of its own, the game's after `whole` where it swaps whole frames. `start`
// is when the program began. Prints its figures.
int RunWindowProbe(int argc, char** argv, std::chrono::steady_clock::time_point start);

}  // namespace Kelvo::Tools
