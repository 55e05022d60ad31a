/*
 * Counts a level's time down and reports when it has run out. SetDuration leaves the clock
 * stopped, TryShow waits for the view's opening and only then fills the remaining time, and Tick
 * takes each frame's delta off it until it falls below zero. With a duration of 0 the view is left
 * alone.
 */
#include "board/blockers/timer_blocker_controller.h"

#include <limits>

#include "board/core/board_presentation.h"
#include "board/core/level_fail_controller.h"
#include "board/model/game_model.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Game {

void TimerBlockerController::SetDuration(int duration) {
  _duration = duration;
  _remaining = 0;
  _hasStarted = _isActive = false;
  ++_setCount;
}

Task<> TimerBlockerController::TryShow() {
  if (!IsTimerSet()) co_return;
  const int setCount = _setCount;
  co_await _view->Show(_duration, !_gameModel->isRestart);
  // A SetDuration during the wait changes the count, so an outdated TryShow can't start the new
  // clock.
  if (setCount == _setCount) OnGameStart();
}

void TimerBlockerController::OnGameStart() {
  _remaining = static_cast<float>(_duration);
  _hasStarted = _isActive = true;
}

void TimerBlockerController::Pause(bool pauseAnimations) {
  if (!IsTimerSet()) return;
  if (pauseAnimations) _view->Pause();
  _isActive = false;
}

void TimerBlockerController::Resume() {
  if (!IsTimerSet()) return;
  _view->Resume();
  // A Resume that comes before the opening has ended must not start the clock.
  _isActive = _hasStarted;
}

float TimerBlockerController::GetPlayOnAddDuration() const {
  const auto duration = static_cast<float>(_duration);
  // Of 60 seconds, 50 left give 10 back and 5 left give 30, so the sum never exceeds the full
  // duration.
  return std::min(duration - _remaining, duration / 2);
}

Task<> TimerBlockerController::AddPlayOnDuration() {
  if (!IsTimerSet()) return Completed();
  _remaining += GetPlayOnAddDuration();
  return _view->AddPlayOnDuration(_remaining);
}

void TimerBlockerController::SetTopBarVisibility(bool isVisible) {
  if (IsTimerSet()) _view->SetTopBarVisibility(isVisible);
}

Task<> TimerBlockerController::HideBar(float duration) { return IsTimerSet() ? _view->HideBar(duration) : Completed(); }

Task<> TimerBlockerController::AwaitAnims() { return IsTimerSet() ? _view->AwaitAnims() : Completed(); }

double TimerBlockerController::SecondsUntilTick() const {
  return _isActive ? 0 : std::numeric_limits<double>::infinity();
}

void TimerBlockerController::Tick() {
  if (!_isActive) return;
  _remaining -= GetRuntime().DeltaTime();
  _view->OnClockUpdated(_remaining);
  if (_remaining >= 0) return;

  KelvoLogger::Info("[ClockBlockerController] Clock finished");
  _isActive = false;
  // The remaining time is slightly negative by now, so the view is set to a plain zero.
  _view->OnClockUpdated(0);
  _failController->OnTimerFinished();
}

}  // namespace Kelvo::Lumora::Game
