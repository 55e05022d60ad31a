/*
 * Plays child timelines at set offsets within a parent's time. Insert keeps the steps sorted and
 * stretches the parent's duration to cover them. The base class then calls Play, Pose, Rewind and
 * End, which pass each step its own local time or its restart or kill. All steps must be added
 * before the sequence begins.
 */
#include "engine/motion/sequence_timeline.h"

#include <limits>
#include <ranges>

namespace Kelvo::Engine {

void SequenceTimeline::Append(std::shared_ptr<Timeline> step) {
  // Noted before Join stretches the duration: appending 1 s and then 2 s puts the second at 1, and
  // a Join after that starts at 1 too.
  _lastAppendTime = _duration;
  Join(std::move(step));
}

void SequenceTimeline::Join(std::shared_ptr<Timeline> step) { Insert(_lastAppendTime, std::move(step)); }

void SequenceTimeline::Insert(float time, std::shared_ptr<Timeline> step) {
  if (!step) return;
  if (_hasBegun || step->_isStep || step.get() == this) {
    throw std::logic_error("A tween joins one sequence, before that has begun.");
  }
  if (step->settings.loops == LoopForever) throw std::logic_error("An endless tween cannot be part of a sequence.");

  step->_isStep = true;
  // The step's delay is built into its start here, as PlayTo expects time without it; a delay set
  // later would not move the step.
  const float start = std::max(time, 0.f) + step->settings.delay;
  _duration = std::max(_duration, start + static_cast<float>(step->TotalDuration()));
  _steps.insert(std::ranges::upper_bound(_steps, start, {}, &Step::start), {start, std::move(step)});
}

void SequenceTimeline::AppendInterval(float seconds) {
  _lastAppendTime = _duration;
  _duration += std::max(seconds, 0.f);
}

std::shared_ptr<Timeline> SequenceTimeline::MakeCall(std::function<void()> callback) const {
  auto call = std::make_shared<Timeline>(Owner(), 0.f);
  call->callbacks.complete = std::move(callback);
  return call;
}

void SequenceTimeline::Play(Moment moment) {
  // At the end every step finishes, whatever rounding did to the sum of their lengths.
  const double time = moment.progress >= 1 ? std::numeric_limits<double>::infinity() : moment.progress * _duration;
  // Steps of a looping or nested sequence must outlive their end, because they may be restarted.
  const bool playsOnce = settings.loops == 1 && !IsStep();
  for (const Step& step : _steps) {
    // Steps are sorted, so the first one still to come ends the walk. A step's callback may also
    // have killed the sequence.
    if (step.start > time || !IsActive()) return;
    step.line->PlayTo(time - step.start, moment.lap);
    if (playsOnce && step.line->_isThrough) step.line->Kill(false);
  }
}

void SequenceTimeline::Pose(Moment moment) {
  // Where steps share a value, the earliest of those to come and then the latest of those under way must have the say.
  const float time = moment.progress * _duration;
  for (const Step& step : _steps | std::views::reverse) {
    // A negative time shows the step's start. Walking backwards leaves the earliest step to come
    // with the last word.
    if (step.start >= time) step.line->PoseAt(-1, moment.lap);
  }
  for (const Step& step : _steps) {
    if (step.start < time) step.line->PoseAt(time - step.start, moment.lap);
  }
}

void SequenceTimeline::Rewind() {
  if (settings.loopType != LoopType::Incremental && !IsStep()) Pose({0, 0});
  // Restart clears each step's loop count and its mark of being through; without that, PlayTo
  // would return at once in the next loop.
  for (const Step& step : _steps) step.line->Restart();
}

void SequenceTimeline::End() {
  for (const Step& step : _steps) step.line->Kill(false);
}

void SequenceTimeline::CollectSteps(const Filter& matches, std::vector<std::shared_ptr<Timeline>>& found) const {
  for (const Step& step : _steps) Collect(step.line, matches, found);
}

}  // namespace Kelvo::Engine
