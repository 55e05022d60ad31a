#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace Kelvo::Engine {

// A generator (SplitMix64) whose results depend on its seed alone, on every platform. Not for secrets.
class Random {
 public:
  explicit Random(uint64_t seed) : _state(seed) {}

  uint64_t Next() {
    uint64_t mixed = _state += 0x9e3779b97f4a7c15;
    mixed = (mixed ^ (mixed >> 30)) * 0xbf58476d1ce4e5b9;
    mixed = (mixed ^ (mixed >> 27)) * 0x94d049bb133111eb;
    return mixed ^ (mixed >> 31);
  }

  // From 0 up to but excluding 1.
  float Value() { return static_cast<float>(Next() >> 40) / (1 << 24); }
  float Range(float low, float high) { return low + (high - low) * Value(); }
  // From `low` up to but excluding `high`; `low` if there is no such number.
  int Range(int low, int high) {
    return high > low ? static_cast<int>(low + static_cast<int64_t>(Next() % (int64_t{high} - low))) : low;
  }

  template <class List>
  void Shuffle(List& list) {
    for (int last = static_cast<int>(std::size(list)) - 1; last > 0; --last) {
      std::swap(list[last], list[Range(0, last + 1)]);
    }
  }
  // The list must not be empty.
  template <class List>
  auto& Pick(List& list) {
    return list[Range(0, static_cast<int>(std::size(list)))];
  }

 private:
  uint64_t _state;
};

}  // namespace Kelvo::Engine
