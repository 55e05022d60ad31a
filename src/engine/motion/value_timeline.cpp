/*
 * Blends four components between a start and an end and hands the result to a setter. The start is
 * given through `StartFrom` or read in `Begin`; until it is known, `Pose` does nothing.
 */
#include "engine/motion/value_timeline.h"

#include "engine/runtime/console.h"

namespace Kelvo::Engine {

ValueTimeline::ValueTimeline(Weak<Object> owner, Getter get, Setter set, TweenValue end, int dimensions, float duration)
    : Timeline(std::move(owner), duration),
      _get(std::move(get)),
      _set(std::move(set)),
      _end(end.components),
      _dimensions(dimensions) {
  settings.ease = DefaultEase;
}

void ValueTimeline::StartFrom(TweenValue start) {
  _start = start.components;
  FitDurationToSpeed(*_start);
  if (Owner()) _set(start);
}

void ValueTimeline::MakeSpeedBased() {
  // Only the first call takes the duration for a speed; afterwards it holds fitted seconds.
  if (!_speed) _speed = _duration;
  // A sequence asks for the length before the tween begins.
  if (Owner()) FitDurationToSpeed(_start ? *_start : _get().components);
}

void ValueTimeline::FitDurationToSpeed(glm::vec4 start) {
  if (!_speed) return;
  glm::vec4 change = _isRelative ? _end : _end - start;
  // A number fills all four components: 0 to 3 at speed 2 would measure 6 and last 3 seconds
  // instead of 1.5.
  for (int unused = _dimensions; unused < glm::vec4::length(); ++unused) change[unused] = 0;
  _duration = *_speed > 0 ? glm::length(change) / *_speed : 0;
}

void ValueTimeline::Begin() {
  if (!_start) _start = _get().components;
  if (!IsStep()) FitDurationToSpeed(*_start);
  if (std::exchange(_isRelative, false)) _end += *_start;
}

void ValueTimeline::Pose(Moment moment) {
  if (!_start) return;
  // Laps carry the value past the end: from 10 to 20, progress 0.5 in lap 2 gives 35.
  const float progress = moment.progress + static_cast<float>(moment.lap);
  const glm::vec4 value = progress == 1 ? _end : *_start + (_end - *_start) * progress;
  Console::Guard([&] { _set(TweenValue(value)); });
}

}  // namespace Kelvo::Engine
