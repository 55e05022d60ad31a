#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "protocol/messages.h"

namespace Kelvo::Lumora::Wire {

// Fills the native form of any message from the fuzzer's bytes with values that a careless or cruel server could
// send: numbers at their limits or below zero, ids that repeat or name nothing, enums beyond their last value, tables
// left out and lists empty or long. Once the bytes run out, everything is left empty.
class Hostile {
 public:
  Hostile(const uint8_t* data, size_t size) : _in(data, size) {}

  bool Done() { return _in.remaining_bytes() == 0; }
  // One of `count` choices.
  int Pick(int count) { return Done() ? count : _in.ConsumeIntegralInRange(0, count - 1); }
  int Small(int below) { return _in.ConsumeIntegralInRange(0, below - 1); }

  template <class T>
  T Make() {
    T value{};
    Fill(value);
    return value;
  }

  template <class T>
  void Fill(T& value) {
    if (Done()) return;
    if constexpr (std::is_same_v<T, bool>) {
      value = _in.ConsumeBool();
    } else if constexpr (std::is_enum_v<T>) {
      // Mostly a value of the schema's, now and then one past its end or below zero.
      using Base = std::underlying_type_t<T>;
      value = static_cast<T>(static_cast<Base>(_in.ConsumeIntegralInRange<int>(-1, 12)));
    } else if constexpr (std::is_integral_v<T>) {
      value = Number<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
      value = static_cast<T>(Number<int32_t>()) / 4;
    } else {
      // A table or a union of the schemas.
      if (++_depth < MaxDepth) FillTable(*this, value);
      --_depth;
    }
  }
  void Fill(std::string& value) {
    static const char* const texts[] = {"", "1", "2", "-1", "9-1-1", "p1", "abc", "99999999999999999999", "\xff\xfe"};
    if (!Done()) value = texts[Small(std::size(texts))];
  }
  template <class T>
  void Fill(std::unique_ptr<T>& value) {
    if (Done() || _in.ConsumeIntegralInRange(0, 4) == 0) return;
    value = std::make_unique<T>();
    Fill(*value);
  }
  template <class T>
  void Fill(std::vector<T>& values) {
    if (Done()) return;
    const int count = _in.ConsumeIntegralInRange(0, _depth < 2 ? 12 : 3);
    for (int i = 0; i < count && !Done(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        values.push_back(_in.ConsumeBool());
      } else {
        T& value = values.emplace_back();
        if constexpr (requires { value.reset(); }) value = std::make_unique<typename T::element_type>();
        if constexpr (requires { *value; }) {
          Fill(*value);
        } else {
          Fill(value);
        }
      }
    }
  }

 private:
  static constexpr int MaxDepth = 6;

  template <class T>
  T Number() {
    using Limits = std::numeric_limits<T>;
    switch (_in.ConsumeIntegralInRange(0, 7)) {
      case 0:
        return Limits::max();
      case 1:
        return Limits::min();
      case 2:
        return static_cast<T>(-1);
      case 3:
        return _in.ConsumeIntegral<T>();
      default:
        // Small numbers, which name the ids, indices and counts that the game holds.
        return static_cast<T>(_in.ConsumeIntegralInRange<int>(0, 9));
    }
  }

  FuzzedDataProvider _in;
  int _depth = 0;
};

}  // namespace Kelvo::Lumora::Wire
