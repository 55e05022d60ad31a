#include "app/player/groups/group_draw.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace Kelvo::Lumora::Player {
namespace {

// The constants of Knuth's subtractive generator.
constexpr int32_t Modulus = std::numeric_limits<int32_t>::max();
constexpr int32_t SeedConstant = 161803398;
constexpr int TableSize = 55;
constexpr int Stride = 21;
constexpr int MixingLag = 30;
constexpr int MixingRounds = 4;

int32_t Subtract(int32_t a, int32_t b) {
  const auto difference = static_cast<int32_t>(int64_t{a} - b);
  return difference < 0 ? difference + Modulus : difference;
}

int32_t FirstDraw(int32_t seed) {
  // Counted from 1.
  std::array<int32_t, TableSize + 1> table{};
  int32_t previous = SeedConstant - std::abs(std::max(seed, -Modulus));
  int32_t current = 1;
  table[TableSize] = previous;
  for (int step = 1; step < TableSize; ++step) {
    table[Stride * step % TableSize] = current;
    previous = std::exchange(current, Subtract(previous, current));
  }
  for (int round = 0; round < MixingRounds; ++round) {
    for (int at = 1; at <= TableSize; ++at) table[at] = Subtract(table[at], table[1 + (at + MixingLag) % TableSize]);
  }
  return std::min(Subtract(table[1], table[1 + Stride]), Modulus - 1);
}

}  // namespace

int DrawGroup(int testId, int64_t playerId, int groupCount) {
  if (groupCount <= 1) return 0;
  const auto seed = static_cast<int32_t>(static_cast<uint32_t>(testId) + static_cast<uint32_t>(playerId));
  return static_cast<int>(FirstDraw(seed) * (1.0 / Modulus) * groupCount);
}

}  // namespace Kelvo::Lumora::Player
