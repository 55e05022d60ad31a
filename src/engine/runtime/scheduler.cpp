/*
 * Keeps waits and timers in one list, in the order they were asked for, against a scaled and an
 * unscaled clock. In each frame `Advance` must come first, as it moves the clocks and fixes how
 * many entries `RunDue` may look at. An entry with a completion is a wait and ends when that is
 * done; one without is a timer and ends when its shared flag is false. Finished entries are only
 * marked at first, and freed together afterwards.
 */
#include "engine/runtime/scheduler.h"

#include <limits>

#include "engine/runtime/scope.h"

namespace Kelvo::Engine {
namespace {

// Sixty steps of 1/60 s must add up to a second, whatever their rounding.
constexpr double Tolerance = 1e-5;

}  // namespace

Task<> Scheduler::Wait(Object& owner, float seconds, Clock clock, std::function<bool()> condition,
                       CancellationToken token) {
  const Completion<> completion;
  if (token.IsCancelled() || !owner.GetScope().IsOpen()) {
    completion.Cancel();
  } else {
    // The entry holds the waiter by a strong reference, so the owner lives at least as long as its
    // wait. A timer holds its owner weakly.
    _entries.push_back(std::make_unique<Entry>(Entry{.clock = clock,
                                                     .due = Time(clock) + seconds,
                                                     .waiter = &owner,
                                                     .completion = completion,
                                                     .condition = std::move(condition),
                                                     .token = std::move(token)}));
  }
  return completion.GetTask();
}

Timer Scheduler::Call(Object& owner, float seconds, Clock clock, bool repeats, std::function<void()> callback) {
  // Shared with the returned `Timer`: once it is false, the callback no longer runs and the entry
  // is dropped.
  const auto running = std::make_shared<bool>(true);
  _entries.push_back(std::make_unique<Entry>(Entry{.clock = clock,
                                                   .due = Time(clock) + seconds,
                                                   .owner = &owner,
                                                   .running = running,
                                                   .callback = std::move(callback),
                                                   .period = repeats ? std::optional(seconds) : std::nullopt}));
  return Timer(running);
}

void Scheduler::Advance(float scaledSeconds, float unscaledSeconds) {
  _scaledTime += scaledSeconds;
  _unscaledTime += unscaledSeconds;
  // Entries added from here on wait for the next frame, so a callback that starts a timer of 0 s
  // cannot keep `RunDue` busy forever. Nothing may shrink the list before that loop is over.
  _runnable = _entries.size();
}

double Scheduler::SecondsUntilDue(float timeScale) const {
  double soonest = std::numeric_limits<double>::infinity();
  for (const std::unique_ptr<Entry>& entry : _entries) {
    if (entry->isOver || (entry->running && !*entry->running)) continue;
    if (entry->condition) return 0;
    const double left = std::max(0.0, entry->due - Time(entry->clock));
    if (entry->clock == Clock::Unscaled) {
      soonest = std::min(soonest, left);
    } else if (timeScale > 0) {
      // With 3 scaled seconds left at time scale 0.5, this gives 6 real seconds. At scale 0 scaled
      // entries never fall due and are left out.
      soonest = std::min(soonest, left / timeScale);
    }
  }
  return soonest;
}

bool Scheduler::IsDue(const Entry& entry) const { return Time(entry.clock) + Tolerance >= entry.due; }

void Scheduler::RunDue() {
  for (size_t index = 0; index < _runnable; ++index) {
    Entry& entry = *_entries[index];
    if (entry.completion) {
      RunWait(entry);
    } else {
      RunTimer(entry);
    }
  }
  RemoveFinished();
}

void Scheduler::RunWait(Entry& entry) {
  // The condition of a wait that has lost a race may refer to a flow that is gone, so it is not asked again.
  if (entry.token.IsCancelled() || !entry.completion->IsWanted()) {
    entry.completion->Cancel();
  } else if (IsDue(entry)) {
    try {
      // The condition is first asked when the delay is over, then in each frame until it holds.
      if (!entry.condition || entry.condition()) entry.completion->Resolve();
    } catch (...) {
      entry.completion->Fail(std::current_exception());
    }
  }
  entry.isOver = entry.completion->IsDone();
}

void Scheduler::RunTimer(Entry& entry) {
  if (!entry.owner) *entry.running = false;
  if (*entry.running && IsDue(entry)) {
    // Keeps the owner alive through its callback, even if that drops the last other reference.
    const Ref<Object> owner = entry.owner.Lock();
    *entry.running = entry.period.has_value();
    // Counts from the last due time, so that late frames do not slow the rhythm, but never lies in
    // the past, so that missed periods are not made up one by one. With a period of 0.1 and due at
    // 1.0, a run at 1.03 sets 1.1, and a run at 1.35 sets 1.35.
    entry.due = std::max(entry.due + entry.period.value_or(0), Time(entry.clock));
    Console::Guard(entry.callback);
  }
  // Read again after the callback, which may have stopped its own timer.
  entry.isOver = !*entry.running;
}

void Scheduler::DropClosed() {
  for (const auto& entry : _entries) {
    if (entry->running && !entry->owner) *entry->running = false;
    // A wait goes with its waiter's scope, a timer once its owner is gone or its flag is false.
    entry->isOver = entry->completion ? !entry->waiter->GetScope().IsOpen() : !*entry->running;
  }
  RemoveFinished();
}

void Scheduler::RemoveFinished() {
  // Freeing an entry can run code that adds new ones, so it happens outside the list.
  for (size_t index = 0; index < _entries.size(); ++index) {
    // The slot is null before the old entry is destroyed, so code run by that may add entries and
    // make the list reallocate.
    if (_entries[index]->isOver) std::exchange(_entries[index], nullptr);
  }
  std::erase(_entries, nullptr);
}

}  // namespace Kelvo::Engine
