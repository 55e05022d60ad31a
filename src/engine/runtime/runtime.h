#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/runtime/event.h"
#include "engine/runtime/random.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/wall_clock.h"
#include "engine/runtime/worker_pool.h"

namespace Kelvo::Engine {

struct RuntimeOptions {
  // Drawn from the machine when absent.
  std::optional<uint64_t> seed;
  // The start of a simulated wall clock; the machine's clock when absent.
  std::optional<DateTime> now;
  // The simulated clock's time zone: local time less UTC.
  std::chrono::minutes zoneOffset{0};
};

// The frame loop with its clocks, and the outermost scope. Any object reaches it through `GetRuntime()`.
// A runtime and all its objects stay on one thread; only `Post` may be called from another.
class Runtime {
 public:
  // A longer frame counts as this long, so that a stall does not skip whole animations.
  static constexpr float MaxDeltaTime = 1.f / 3;

  explicit Runtime(const RuntimeOptions& options = {});
  // Closes every scope.
  ~Runtime();

  Scope& ProcessScope() const { return *_processScope; }

  // Runs one frame: `FrameStarting`, posted work, due waits and timers, the services' ticks, `Updating`, `Animating`,
  // `LateUpdating`, `FrameEnding`, and the closing of scopes.
  void Step(float elapsedSeconds);

  float DeltaTime(Clock clock = Clock::Scaled) const { return clock == Clock::Scaled ? _delta : _unscaledDelta; }
  // Seconds since the start.
  double Time(Clock clock = Clock::Scaled) const { return _scheduler.Time(clock); }
  int64_t FrameCount() const { return _frameCount; }
  float TimeScale() const { return _timeScale; }
  void SetTimeScale(float scale) { _timeScale = scale; }

  // When a frame next has anything to do, in real seconds: 0 while something moves or work waits, infinity when
  // nothing is due.
  struct Due {
    // Until work falls due or something starts to move: frames of the usual length should lead up to it.
    double work = 0;
    // Until a change that a frame of any length shows alike, such as a clip's next pose: a frame just then will do.
    double change = 0;
  };
  Due NextDue() const;
  // The sooner of the two. A frame that would change nothing need not run before then, but for outside input.
  double SecondsUntilDue() const;
  // Has `NextDue` ask `secondsUntilDue` for its work, or `secondsUntilChange` for its changes, as well, while `owner`
  // lives: for the engine's services that run in the frame's phases.
  void WatchDue(Object& owner, std::function<double()> secondsUntilDue);
  void WatchChange(Object& owner, std::function<double()> secondsUntilChange);

  // Runs `work` on the main thread at the start of the next frame.
  void Post(std::function<void()> work);
  // From any thread: work that another thread has finished is to be taken up by the next frame, which comes at once
  // though the loop waits for input. The loop that waits so sets how it is woken, and unsets it before it ends.
  void Wake();
  void SetWaker(std::function<void()> wake);

  // The app goes to the background and comes back. No frames run in between.
  void Pause();
  void Resume();
  bool IsPaused() const { return _isPaused; }
  // Asks the program to end after this frame; it then calls `Quit`, which raises `Quitting` once.
  void RequestQuit() { _isQuitRequested = true; }
  bool IsQuitRequested() const { return _isQuitRequested; }
  void Quit();
  bool HasQuit() const { return _hasQuit; }

  WallClock& GetWallClock() { return _wallClock; }
  Random& GetRandom() { return _random; }
  Scheduler& GetScheduler() { return _scheduler; }
  WorkerPool& GetWorkers() { return _workers; }

  // The phases of a frame, for the engine's own services. Game code implements `ITickable`.
  Event<> FrameStarting;
  Event<> Updating;
  Event<> Animating;
  Event<> LateUpdating;
  Event<> FrameEnding;

  Event<> Paused;
  Event<> Resumed;
  Event<> Quitting;

 private:
  void RunPosted();

  WallClock _wallClock;
  Random _random;
  Scheduler _scheduler;
  WorkerPool _workers;
  std::shared_ptr<Scope> _processScope;

  using Watch = std::pair<Weak<Object>, std::function<double()>>;
  std::vector<Watch> _dueWatches;
  std::vector<Watch> _changeWatches;
  mutable std::mutex _postedMutex;
  std::vector<std::function<void()>> _posted;
  std::mutex _wakerMutex;
  std::function<void()> _waker;
  // Whether the loop has been woken since the last frame began: the frame that comes takes up all that woke it.
  std::atomic<bool> _isWoken = false;

  int64_t _frameCount = 0;
  float _delta = 0;
  float _unscaledDelta = 0;
  float _timeScale = 1;
  bool _isPaused = false;
  bool _isQuitRequested = false;
  bool _hasQuit = false;
};

}  // namespace Kelvo::Engine
