/*
 * Turns passing time into loops, eased progress and callbacks. Advance gathers scaled time and
 * hands what lies beyond the delay to PlayTo, which begins the timeline once, finishes the loops
 * gone by and shows the current moment. A sequence calls PlayTo, PoseAt and Restart on its steps
 * instead. Being through means that the last moment was played, which Restart can undo; having
 * ended is final.
 */
#include "engine/motion/timeline.h"

#include <limits>

#include "engine/runtime/console.h"

namespace Kelvo::Engine {
namespace {

// Sums of frame times fall a hair short of round durations.
constexpr double Tolerance = 1e-5;

}  // namespace

double Timeline::TotalDuration() const {
  if (settings.loops == LoopForever) return std::numeric_limits<double>::infinity();
  return static_cast<double>(_duration) * settings.loops;
}

void Timeline::Advance(float seconds) {
  if (!_owner) return Kill(false);
  if (settings.isPaused) return;

  const float step = seconds * settings.timeScale;
  // While its clock stands still, not even a timeline without length goes by.
  if (step <= 0) return;
  _elapsed += step;
  if (_elapsed + Tolerance < settings.delay) return;
  PlayTo(_elapsed - settings.delay, 0);
  if (_isThrough) Kill(false);
}

void Timeline::Kill(bool complete) {
  // An infinite time makes PlayTo run the remaining loops with their callbacks; an endless
  // timeline has no last moment to go to.
  if (complete && settings.loops != LoopForever) PlayTo(std::numeric_limits<double>::infinity(), 0);
  // PlayTo's callbacks may have killed the timeline already, so the exchange lets the ending below
  // run just once.
  if (std::exchange(_hasEnded, true)) return;
  End();
  Call(callbacks.kill);
  if (_ended) _ended->Resolve();
}

void Timeline::Collect(const std::shared_ptr<Timeline>& timeline, const Filter& matches,
                       std::vector<std::shared_ptr<Timeline>>& found) {
  if (!timeline->IsActive()) return;
  if (matches(*timeline)) {
    found.push_back(timeline);
  } else {
    timeline->CollectSteps(matches, found);
  }
}

std::optional<double> Timeline::SecondsUntilBegun() const {
  if (_hasBegun || _hasEnded || !_owner || settings.isPaused || settings.timeScale <= 0) return std::nullopt;
  // Converts to unscaled seconds: a delay of 2 with 1 elapsed, at time scale 0.5, leaves about 2
  // s. The test above keeps a zero scale out of the division.
  return std::max(0.0, (settings.delay - _elapsed - Tolerance) / settings.timeScale);
}

Task<> Timeline::Ended() {
  // Made on first request and resolved by Kill, so it must be asked for before the end;
  // Tween::AsTask sees to that.
  if (!_ended) _ended.emplace();
  return _ended->GetTask();
}

void Timeline::PlayTo(double time, int outerLap) {
  if (_hasEnded || _isThrough) return;
  const Ref<Object> owner = _owner.Lock();
  if (!owner) return Kill(false);

  if (!std::exchange(_hasBegun, true)) {
    Call(callbacks.start);
    if (_hasEnded) return;
    // Follows the start callback, so that whatever the callback changes is in place by now.
    Begin();
  }

  // A long frame skips no loop, since each may hold callbacks.
  for (const int reached = LoopAt(time); _loop < reached && !_hasEnded;) {
    // For a loop already passed, this shows its last moment. With a duration of 1 and 3 loops, a
    // jump from 0 to 2.5 finishes loops 0 and 1 here, and the call after this block shows loop 2
    // halfway.
    PlayLoop(time, outerLap);
    if (_hasEnded) return;
    // A backwards loop starts where the last one ended, so it needs no rewind.
    if (!IsBackwards(++_loop)) Rewind();
    Call(callbacks.loop);
  }
  if (_hasEnded) return;

  PlayLoop(time, outerLap);
  if (_hasEnded) return;
  _isThrough = IsThrough(time);
  Call(callbacks.update);
  if (!_isThrough) return;
  // The loop above stops short of the last one, whose callback is therefore called here: 3 loops
  // give 3 calls.
  if (!_hasEnded) Call(callbacks.loop);
  if (!_hasEnded) Call(callbacks.complete);
}

void Timeline::PlayLoop(double time, int outerLap) {
  const Moment moment = MomentOf(_loop, time, outerLap);
  if (IsBackwards(_loop)) {
    Pose(moment);
  } else {
    Play(moment);
  }
}

void Timeline::PoseAt(double time, int outerLap) {
  if (_hasBegun && !_hasEnded && _owner) Pose(MomentOf(LoopAt(time), time, outerLap));
}

void Timeline::Restart() {
  _loop = 0;
  _isThrough = false;
  Rewind();
}

bool Timeline::IsThrough(double time) const { return time + Tolerance >= TotalDuration(); }

int Timeline::LoopAt(double time) const {
  if (IsThrough(time)) return settings.loops - 1;
  if (time < 0) return 0;
  // An endless timeline without length loops once a frame.
  return _duration > 0 ? static_cast<int>((time + Tolerance) / _duration) : _loop + 1;
}

Timeline::Moment Timeline::MomentOf(int loop, double time, int outerLap) const {
  const double sinceLoopStart = time - static_cast<double>(loop) * _duration;
  // Within Tolerance of the loop's end the fraction stays exactly 1. A timeline without length
  // also keeps 1 from time 0 on and never reaches the division.
  float fraction = 1;
  if (sinceLoopStart + Tolerance < _duration) {
    fraction = sinceLoopStart > 0 ? static_cast<float>(sinceLoopStart / _duration) : 0.f;
  }
  // With a duration of 2, time 2.5 is a quarter into loop 1, which a yoyo shows at 0.75.
  if (IsBackwards(loop)) fraction = 1 - fraction;

  const Curve& curve = settings.curve;
  // A curve replaces the ease and is stretched to the loop, so its last key may lie at any
  // positive time.
  const float progress = curve.IsEmpty() ? Evaluate(settings.ease, fraction, settings.overshoot)
                                         : curve.Evaluate(fraction * curve.EndTime());
  const bool isIncremental = settings.loopType == LoopType::Incremental;
  // In outer lap 2, loop 1 of 3 gives lap 2 * 3 + 1 = 7.
  return {progress, isIncremental ? outerLap * settings.loops + loop : outerLap};
}

void Timeline::Call(const std::function<void()>& callback) const {
  if (!callback) return;
  // With the owner gone nothing is called, not even the kill callback.
  if (const Ref<Object> owner = _owner.Lock()) Console::Guard(callback);
}

}  // namespace Kelvo::Engine
