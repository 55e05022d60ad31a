#pragma once

#include <array>
#include <cstdint>

namespace Kelvo::Lumora::Game {

// Knuth's subtractive generator. The two players of a duel must draw the same numbers from the same seed.
class SubtractiveRandom {
 public:
  explicit SubtractiveRandom(int32_t seed);

  // From 0 to 2147483646.
  int32_t Next();

 private:
  static constexpr int StateSize = 55;
  static constexpr int Lag = 21;

  // Counted from 1.
  std::array<int32_t, StateSize + 1> _state{};
  int _first = 0;
  int _second = Lag;
};

}  // namespace Kelvo::Lumora::Game
