/*
 * Draws integers by subtracting two entries of a table, whose indices circle it 21 places apart,
 * and writes each result back over the first of them. The constructor fills and mixes the table
 * from the seed's absolute value, so a seed and its negation give the same sequence.
 */
#include "foundation/util/subtractive_random.h"

#include <cstdlib>
#include <limits>

namespace Kelvo::KelvoLib::inline Util {
namespace {

constexpr int32_t Modulus = std::numeric_limits<int32_t>::max();
constexpr int32_t GoldenRatioDigits = 161803398;
constexpr int MixingRounds = 4;
constexpr int MixingDistance = 30;

// Large seeds overflow while the state is mixed, and the sequence depends on their wrapping.
int32_t WrappingDifference(int32_t left, int32_t right) { return static_cast<int32_t>(int64_t{left} - right); }

int32_t NonNegative(int32_t value) { return value < 0 ? value + Modulus : value; }

}  // namespace

SubtractiveRandom::SubtractiveRandom(int32_t seed) {
  // The absolute value of the smallest int32_t does not fit the type, so Modulus stands in for it.
  int32_t previous = GoldenRatioDigits - (seed == std::numeric_limits<int32_t>::min() ? Modulus : std::abs(seed));
  int32_t current = 1;
  _state[StateSize] = previous;
  for (int i = 1; i < StateSize; ++i) {
    // 21 and 55 share no divisor, so the steps reach each entry from 1 to 54 once: 21, 42, 8 and
    // so on.
    int32_t& entry = _state[Lag * i % StateSize];
    entry = current;
    current = NonNegative(WrappingDifference(previous, current));
    previous = entry;
  }
  for (int round = 0; round < MixingRounds; ++round) {
    for (int i = 1; i <= StateSize; ++i) {
      _state[i] = NonNegative(WrappingDifference(_state[i], _state[1 + (i + MixingDistance) % StateSize]));
    }
  }
}

int32_t SubtractiveRandom::Next() {
  // Index 55 wraps to 1, never to the unused 0.
  _first = _first % StateSize + 1;
  _second = _second % StateSize + 1;
  const int32_t difference = WrappingDifference(_state[_first], _state[_second]);
  // A difference equal to Modulus is lowered by one, or NextFraction could return 1.
  return _state[_first] = NonNegative(difference == Modulus ? Modulus - 1 : difference);
}

double SubtractiveRandom::NextFraction() { return Next() * (1.0 / Modulus); }

}  // namespace Kelvo::KelvoLib::inline Util
