/*
 * Seeds a repeatable generator from the two ids and scales its first fraction to the group count.
 */
#include "app/player/groups/group_draw.h"

#include "foundation/util/subtractive_random.h"

namespace Kelvo::Lumora::Player {

int DrawGroup(int testId, int64_t playerId, int groupCount) {
  if (groupCount <= 1) return 0;
  // Unsigned addition wraps instead of overflowing, and only the low 32 bits of the player id
  // count: test 1 with player 4294967298 gives seed 3.
  const auto seed = static_cast<int32_t>(static_cast<uint32_t>(testId) + static_cast<uint32_t>(playerId));
  return static_cast<int>(SubtractiveRandom(seed).NextFraction() * groupCount);
}

}  // namespace Kelvo::Lumora::Player
