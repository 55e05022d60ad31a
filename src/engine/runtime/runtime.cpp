/*
 * Moves the clocks on by one step, then takes posted work, finished worker results, due waits and
 * ticks in a fixed order, and closes scopes last. Between steps it works out how long a loop may
 * sleep, from the scheduler, the tickables and the registered watches. Posted work and the waker
 * each have a mutex of their own; the rest of the state has no lock and belongs to the main
 * thread.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <limits>
#include <random>

#include "engine/runtime/scope.h"

namespace Kelvo::Engine {
namespace {

void Announce(const Event<>& event) {
  Console::Guard([&event] { event.Raise(); });
}

}  // namespace

Runtime::Runtime(const RuntimeOptions& options)
    : _wallClock(options.now, options.zoneOffset),
      _random(options.seed ? *options.seed : std::random_device()()),
      _processScope(std::make_shared<Scope>(*this, nullptr, "Process")) {}

Runtime::~Runtime() { _processScope->CloseNow(); }

void Runtime::Step(float elapsedSeconds) {
  // Cleared before posted work and worker results are taken up, so that a `Wake` during this frame
  // calls the waker again.
  _isWoken = false;
  ++_frameCount;
  _unscaledDelta = std::clamp(elapsedSeconds, 0.f, MaxDeltaTime);
  _delta = _unscaledDelta * _timeScale;
  // The wall clock gets the whole elapsed time: after a stall of 2 s it moves by 2 s, while the
  // unscaled delta is 1/3 s and, at time scale 0.5, the scaled one 1/6 s.
  _wallClock.Advance(FromSeconds(elapsedSeconds));
  _scheduler.Advance(_delta, _unscaledDelta);

  Announce(FrameStarting);
  RunPosted();
  _workers.Deliver();
  _scheduler.RunDue();
  _processScope->Tick();
  Announce(Updating);
  Announce(Animating);
  Announce(LateUpdating);
  Announce(FrameEnding);
  _processScope->CloseRequested();
}

Runtime::Due Runtime::NextDue() const {
  {
    const std::lock_guard lock(_postedMutex);
    if (!_posted.empty()) return {};
  }
  if (_workers.IsBusy()) return {};
  Due due{.work = std::min(_scheduler.SecondsUntilDue(_timeScale), _processScope->SecondsUntilTick()),
          .change = std::numeric_limits<double>::infinity()};
  // Watches of dead owners are only skipped here, and erased when the next watch is added.
  for (const auto& [owner, secondsUntilDue] : _dueWatches) {
    if (owner) due.work = std::min(due.work, secondsUntilDue());
  }
  for (const auto& [owner, secondsUntilChange] : _changeWatches) {
    if (owner) due.change = std::min(due.change, secondsUntilChange());
  }
  return due;
}

double Runtime::SecondsUntilDue() const {
  const Due due = NextDue();
  return std::min(due.work, due.change);
}

void Runtime::WatchDue(Object& owner, std::function<double()> secondsUntilDue) {
  std::erase_if(_dueWatches, [](const Watch& watch) { return !watch.first; });
  _dueWatches.emplace_back(&owner, std::move(secondsUntilDue));
}

void Runtime::WatchChange(Object& owner, std::function<double()> secondsUntilChange) {
  std::erase_if(_changeWatches, [](const Watch& watch) { return !watch.first; });
  _changeWatches.emplace_back(&owner, std::move(secondsUntilChange));
}

void Runtime::Post(std::function<void()> work) {
  const std::lock_guard lock(_postedMutex);
  _posted.push_back(std::move(work));
}

void Runtime::Wake() {
  // Of several calls between two frames only the first gets through to the waker.
  if (_isWoken.exchange(true)) return;
  const std::lock_guard lock(_wakerMutex);
  // Called under the lock, so once `SetWaker` returns the old waker is no longer running. A waker
  // must therefore not call `SetWaker`.
  if (_waker) _waker();
}

void Runtime::SetWaker(std::function<void()> wake) {
  const std::lock_guard lock(_wakerMutex);
  _waker = std::move(wake);
}

void Runtime::RunPosted() {
  // Swapped out so that work runs without the lock and may itself call `Post`; what it posts waits
  // for the next frame.
  std::vector<std::function<void()>> posted;
  {
    const std::lock_guard lock(_postedMutex);
    posted.swap(_posted);
  }
  for (const auto& work : posted) Console::Guard(work);
}

void Runtime::Pause() {
  if (!std::exchange(_isPaused, true)) Announce(Paused);
}

void Runtime::Resume() {
  if (std::exchange(_isPaused, false)) Announce(Resumed);
}

void Runtime::Quit() {
  if (!std::exchange(_hasQuit, true)) Announce(Quitting);
}

}  // namespace Kelvo::Engine
