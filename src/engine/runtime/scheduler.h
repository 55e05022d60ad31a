#pragma once

#include <deque>
#include <functional>
#include <optional>

#include "engine/runtime/task.h"

namespace Kelvo::Engine {

// The waits and timers behind `Object::Delay`, `Object::Every` and their kin. What falls due in one frame runs in the
// order in which it was asked for.
class Scheduler {
 public:
  Task<> Wait(Object& owner, float seconds, Clock clock, std::function<bool()> condition, CancellationToken token);
  Timer Call(Object& owner, float seconds, Clock clock, bool repeats, std::function<void()> callback);

  void Advance(float scaledSeconds, float unscaledSeconds);
  // Runs what is due of all that was asked for before the last `Advance`.
  void RunDue();
  // Ends the waits of scopes that have closed.
  void DropClosed();

  // Real seconds until the first wait or timer falls due, at this time scale; 0 while a wait asks its condition.
  double SecondsUntilDue(float timeScale) const;

  double Time(Clock clock) const { return clock == Clock::Scaled ? _scaledTime : _unscaledTime; }

 private:
  struct Entry {
    Clock clock;
    double due;
    bool isOver = false;
    // A wait:
    Ref<Object> waiter;
    std::optional<Completion<>> completion;
    std::function<bool()> condition;
    CancellationToken token;
    // A timer:
    Weak<Object> owner;
    std::shared_ptr<bool> running;
    std::function<void()> callback;
    std::optional<float> period;
  };

  bool IsDue(const Entry& entry) const;
  void RunWait(Entry& entry);
  void RunTimer(Entry& entry);
  void RemoveFinished();

  // Entries are added while others run, and must not move meanwhile.
  std::vector<std::unique_ptr<Entry>> _entries;
  size_t _runnable = 0;
  double _scaledTime = 0;
  double _unscaledTime = 0;
};

}  // namespace Kelvo::Engine
