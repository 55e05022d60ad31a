#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Player {

// The player's group in a test, from 0 to groupCount - 1. It depends on the two ids alone, so that every device, and
// every version of the game, puts the player into the same one.
int DrawGroup(int testId, int64_t playerId, int groupCount);

}  // namespace Kelvo::Lumora::Player
