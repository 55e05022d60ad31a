/*
 * Implements a light handle to a timeline that others keep alive. Each call locks the weak pointer
 * first, and once the timeline has ended or gone, edits do nothing and queries give an idle
 * answer. Setters pass a small change to Edit and return the handle, so that calls can be chained.
 * Steps go to the sequence as locked timelines, and the sequence decides where they start.
 */
#include "engine/motion/tween.h"

#include "engine/motion/sequence_timeline.h"
#include "engine/motion/value_timeline.h"

namespace Kelvo::Engine {

std::shared_ptr<Timeline> Tween::Lock() const {
  std::shared_ptr<Timeline> timeline = _timeline.lock();
  // An ended timeline counts as gone, even while something still holds it.
  return timeline && timeline->IsActive() ? timeline : nullptr;
}

// Runs the change at once and at most once, so callers may capture arguments by reference and move
// them. The wrong kind of timeline throws, but only while it is active.
template <class Kind, class Change>
Tween Tween::Edit(Change change) const {
  if (const auto timeline = Lock()) {
    auto* kind = dynamic_cast<Kind*>(timeline.get());
    if (!kind) throw std::logic_error("Only a sequence takes steps, and only a tween of a value has a start value.");
    change(*kind);
  }
  return *this;
}

Tween Tween::SetEase(Ease ease, float overshoot) const {
  return Edit<Timeline>([&](Timeline& line) {
    line.settings.ease = ease;
    line.settings.overshoot = overshoot;
    // A curve takes precedence over an ease, so an old one has to go for this ease to show.
    line.settings.curve = {};
  });
}

Tween Tween::SetEase(Curve curve) const {
  // An empty curve brings back the ease that was set before.
  return Edit<Timeline>([&](Timeline& line) { line.settings.curve = std::move(curve); });
}

Tween Tween::SetDelay(float seconds) const {
  // Sequences read the delay when the step is added, so it must be set before that.
  return Edit<Timeline>([&](Timeline& line) { line.settings.delay = std::max(seconds, 0.f); });
}

Tween Tween::SetLoops(int count, LoopType type) const {
  return Edit<Timeline>([&](Timeline& line) {
    // A count of -1 loops for ever, while 0 becomes 1.
    line.settings.loops = count < 0 ? LoopForever : std::max(count, 1);
    line.settings.loopType = type;
  });
}

Tween Tween::SetId(TweenId id) const {
  return Edit<Timeline>([&](Timeline& line) { line.settings.id = std::move(id); });
}

Tween Tween::SetUnscaled(bool isUnscaled) const {
  return Edit<Timeline>([&](Timeline& line) { line.settings.clock = isUnscaled ? Clock::Unscaled : Clock::Scaled; });
}

Tween Tween::SetTimeScale(float scale) const {
  // At scale 0 the clock stands still, and Advance returns before it plays anything.
  return Edit<Timeline>([&](Timeline& line) { line.settings.timeScale = std::max(scale, 0.f); });
}

Tween Tween::SetRelative() const {
  return Edit<ValueTimeline>([](ValueTimeline& line) { line.MakeRelative(); });
}

Tween Tween::SetSpeedBased() const {
  return Edit<ValueTimeline>([](ValueTimeline& line) { line.MakeSpeedBased(); });
}

Tween Tween::From(TweenValue start) const {
  return Edit<ValueTimeline>([&](ValueTimeline& line) { line.StartFrom(start); });
}

Tween Tween::OnStart(std::function<void()> callback) const {
  // There is one slot for each kind of callback, so a second call replaces the first.
  return Edit<Timeline>([&](Timeline& line) { line.callbacks.start = std::move(callback); });
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  return Edit<Timeline>([&](Timeline& line) { line.callbacks.update = std::move(callback); });
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  return Edit<Timeline>([&](Timeline& line) { line.callbacks.complete = std::move(callback); });
}

Tween Tween::OnKill(std::function<void()> callback) const {
  return Edit<Timeline>([&](Timeline& line) { line.callbacks.kill = std::move(callback); });
}

Tween Tween::Append(const Tween& step) const {
  // An ended step arrives as null and is not added, but a Join after it still starts at the
  // sequence's present end.
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.Append(step.Lock()); });
}

Tween Tween::Join(const Tween& step) const {
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.Join(step.Lock()); });
}

Tween Tween::Insert(float time, const Tween& step) const {
  // A negative time counts as 0. The point where Join places its steps does not move.
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.Insert(time, step.Lock()); });
}

Tween Tween::AppendInterval(float seconds) const {
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.AppendInterval(seconds); });
}

Tween Tween::AppendCallback(std::function<void()> callback) const {
  // The callback is the completion of a step without length: appended after 2 s of steps, it runs
  // as the sequence reaches 2 s.
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.Append(line.MakeCall(std::move(callback))); });
}

Tween Tween::InsertCallback(float time, std::function<void()> callback) const {
  return Edit<SequenceTimeline>([&](SequenceTimeline& line) { line.Insert(time, line.MakeCall(std::move(callback))); });
}

void Tween::Kill(bool complete) const {
  // With `complete`, the remaining loops and their callbacks run first, unless the tween is
  // endless.
  if (const auto timeline = Lock()) timeline->Kill(complete);
}

Tween Tween::Pause() const {
  // The time gathered so far is kept, so Play goes on from the same place.
  return Edit<Timeline>([](Timeline& line) { line.settings.isPaused = true; });
}

Tween Tween::Play() const {
  return Edit<Timeline>([](Timeline& line) { line.settings.isPaused = false; });
}

bool Tween::IsActive() const { return Lock() != nullptr; }

bool Tween::IsPlaying() const {
  const auto timeline = Lock();
  // Also true while the tween is still waiting out its delay.
  return timeline && !timeline->settings.isPaused;
}

float Tween::Duration() const {
  const auto timeline = Lock();
  // Covers all loops but not the delay: 3 loops of 2 s give 6, an endless tween gives infinity and
  // an ended one 0.
  return timeline ? static_cast<float>(timeline->TotalDuration()) : 0.f;
}

Task<> Tween::AsTask() const {
  const auto timeline = Lock();
  // The task finishes when the tween is killed early as well as when it completes; for an ended
  // tween it is complete already.
  return timeline ? timeline->Ended() : Completed();
}

}  // namespace Kelvo::Engine
