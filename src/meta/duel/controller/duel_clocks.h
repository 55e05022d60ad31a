// The duel's clocks: a whole-second countdown, used for the search and as the match timer, and the watch on a match
// that the app left in the background for too long.
#pragma once

#include <functional>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"
#include "foundation/util/app_state_listener.h"

namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Duel {

// Counts down to an end on the game clock, so that time in the background counts. Each half second it reports the
// whole seconds left, halves rounded to even; at 0 it stops and then completes.
class CountdownService : public Object, public IDisposable {
 public:
  static constexpr float Interval = 0.5f;

  void Start(float duration);
  // Reports its stop every time, also after the end; before the first start it does nothing.
  void Stop();
  int GetRemaining() const;
  void Dispose() override { _routine.Stop(); }

  std::function<void(int)> onUpdate;
  std::function<void()> onComplete;
  std::function<void()> onStop;

 private:
  double SecondsLeft() const;
  void Step();

  Inject<Player::TimeModel> _time{this};
  Timer _routine;
  bool _started = false;
  DateTime _end = MinDateTime;
  float _duration = 0;
};

// The search's countdown of the main scene, apart from the scene's match timer.
class DuelMatchmakingCountdownService final : public CountdownService {};

class IDuelMatchStateListener {
 public:
  virtual ~IDuelMatchStateListener() = default;
  virtual void OnMatchExpired() = 0;
};

// Remembers when the match opened and when it is too old to go on; told on each return to the foreground.
class DuelMatchStateChecker final : public Object, public IDisposable {
 public:
  static constexpr float SessionExpireDuration = 10;

  void SetListener(Weak<IDuelMatchStateListener> listener) { _listener = std::move(listener); }
  void Start(float duration);
  void Stop();
  float GetElapsed() const;
  bool IsExpired() const;
  void Dispose() override;

 private:
  void OnResume();

  Inject<Player::TimeModel> _time{this};
  Inject<KelvoLib::IAppStateListener> _appState{this};
  Weak<IDuelMatchStateListener> _listener;
  DateTime _startTimeStamp = MinDateTime;
  DateTime _expireTimeStamp = MinDateTime;
};

}  // namespace Kelvo::Lumora::Duel
