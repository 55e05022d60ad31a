/*
 * Parses key texts into times, values and eases, and evaluates the curves made of them. SplitKeys
 * cuts the text and leaves the values as text, so that tracks can read colours or pictures from
 * them, while Curve::Parse reads them as numbers. Evaluation and HeldUntil search the keys by time
 * and so rely on the order that SplitKeys and the constructor enforce.
 */
#include "engine/motion/curve.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/runtime/strings.h"

namespace Kelvo::Engine {
namespace {

constexpr std::string_view Spaces = " \t\r\n";

KeyText SplitKey(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) throw std::invalid_argument(fmt::format("key \"{}\" has no time", text));

  KeyText key{.time = ParseKeyNumber(text.substr(0, colon)), .value = Trim(text.substr(colon + 1))};
  const size_t lastSpace = key.value.find_last_of(Spaces);
  if (lastSpace == std::string_view::npos) return key;
  // Only a last word that names an ease is split off: "1.2 OutBack" gives 1.2 and the ease, while
  // "1 2" stays whole as a vector.
  if (const auto ease = ParseEase(key.value.substr(lastSpace + 1))) {
    key.approach = *ease;
    key.value = Trim(key.value.substr(0, lastSpace));
  }
  return key;
}

}  // namespace

float ParseKeyNumber(std::string_view text) {
  text = Trim(text);
  float number = 0.f;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The whole text has to be used up, so "1.2x" fails. from_chars also accepts "inf" and "nan",
  // which the last test turns away.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(number)) {
    throw std::invalid_argument(fmt::format("\"{}\" is not a number", text));
  }
  return number;
}

std::vector<KeyText> SplitKeys(std::string_view text) {
  std::vector<KeyText> keys;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(';', start), text.size());
    // Blank pieces are skipped, so a semicolon at the end does no harm.
    if (const auto key = Trim(text.substr(start, end - start)); !key.empty()) keys.push_back(SplitKey(key));
    start = end + 1;
  }
  if (keys.empty()) throw std::invalid_argument("there are no keys");
  // Equal times pass, which is how a curve jumps.
  if (!std::ranges::is_sorted(keys, {}, &KeyText::time)) throw std::invalid_argument("keys are out of order");
  return keys;
}

Curve::Curve(std::vector<Key> keys) : _keys(std::move(keys)) {
  if (!std::ranges::is_sorted(_keys, {}, &Key::time)) throw std::invalid_argument("keys are out of order");
}

Curve Curve::Parse(std::string_view text) {
  std::vector<Key> keys;
  for (const KeyText& key : SplitKeys(text)) keys.push_back({key.time, ParseKeyNumber(key.value), key.approach});
  return Curve(std::move(keys));
}

float Curve::Evaluate(float time) const {
  if (_keys.empty()) return 0.f;
  // Finds the first key strictly after the time. The two keys around it thus never share a time,
  // which keeps the division below from being by zero, and of several keys at one time the last
  // wins.
  const auto next = std::ranges::upper_bound(_keys, time, {}, &Key::time);
  if (next == _keys.begin()) return next->value;
  const Key& previous = *std::prev(next);
  if (next == _keys.end()) return previous.value;

  // The ease belongs to the key being approached. Halfway between 0 and 10, a linear one gives 5.
  const float progress = Engine::Evaluate(next->approach, (time - previous.time) / (next->time - previous.time));
  return std::lerp(previous.value, next->value, progress);
}

float Curve::HeldUntil(float time) const {
  // The key that the value at `time` last reached, or the first while none has been reached.
  size_t held = std::ranges::upper_bound(_keys, time, {}, &Key::time) - _keys.begin();
  if (held > 0) --held;
  // On the way to a different value nothing is held. With values 5, 5 and 8 at 0, 1 and 2, time
  // 1.5 returns itself, while 0.2 walks on to the second key and returns 1.
  if (held + 1 < _keys.size() && _keys[held].time <= time && _keys[held + 1].value != _keys[held].value) return time;
  while (held + 1 < _keys.size() && _keys[held + 1].value == _keys[held].value) ++held;
  return held + 1 < _keys.size() ? _keys[held].time : std::numeric_limits<float>::infinity();
}

float Curve::EvaluateLooped(float time) const {
  const float length = EndTime();
  // Rounding down also wraps negative times: with length 2, time 5 becomes 1 and -0.5 becomes 1.5.
  return Evaluate(length > 0.f ? time - length * std::floor(time / length) : time);
}

}  // namespace Kelvo::Engine
