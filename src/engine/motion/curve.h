#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/motion/ease.h"

namespace Kelvo::Engine {

// A value over time, drawn with key frames: `Curve{{0.f, 0.f}, {0.4f, 1.2f, Ease::OutQuad}, {1.f, 1.f}}`.
// It holds its first and last value outside its keys.
class Curve {
 public:
  struct Key {
    float time = 0.f;
    float value = 0.f;
    // How the curve travels from the key before to this one.
    Ease approach = Ease::Linear;
  };

  Curve() = default;
  Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
  // Throws std::invalid_argument unless the keys are in order of time. Two keys at one time make a jump.
  explicit Curve(std::vector<Key> keys);

  // Reads "0: 0; 0.4: 1.2 OutQuad; 1: 1". Throws std::invalid_argument.
  static Curve Parse(std::string_view text);

  float Evaluate(float time) const;
  // As if the curve repeated for ever.
  float EvaluateLooped(float time) const;
  // Up to when the curve keeps the value that it has at `time`: `time` itself where it moves on at once, and infinity
  // once no key after it changes the value.
  float HeldUntil(float time) const;

  bool IsEmpty() const { return _keys.empty(); }
  float EndTime() const { return _keys.empty() ? 0.f : _keys.back().time; }

 private:
  std::vector<Key> _keys;
};

// One "time: value Ease" of a list of key frames, with the value still unread.
struct KeyText {
  float time = 0.f;
  std::string_view value;
  Ease approach = Ease::Linear;
};

// Both throw std::invalid_argument.
std::vector<KeyText> SplitKeys(std::string_view text);
float ParseKeyNumber(std::string_view text);

}  // namespace Kelvo::Engine
