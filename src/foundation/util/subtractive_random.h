#pragma once

#include <array>
#include <cstdint>

#include "foundation/library.h"

namespace Kelvo::KelvoLib::inline Util {

// Knuth's subtractive generator. Where every device must draw the same numbers from the same seed: the two players of
// a duel, and the groups of a test.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(int32_t seed);

  // From 0 to 2147483646.
  int32_t Next();
  // From 0 up to 1, not included.
  double NextFraction();

 private:
  static constexpr int StateSize = 55;
  static constexpr int Lag = 21;

  // Counted from 1.
  std::array<int32_t, StateSize + 1> _state{};
  int _first = 0;
  int _second = Lag;
};

}  // namespace Kelvo::KelvoLib::inline Util
