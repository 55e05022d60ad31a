/*
 * Runs the duel's two clocks on TimeModel's unbiased time. CountdownService fixes its end once and
 * measures each step against it, so a late timer tick costs no accuracy. DuelMatchStateChecker
 * runs no timer: it stores a deadline and compares it when the app resumes.
 */
#include "meta/duel/controller/duel_clocks.h"

#include <cmath>

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/app_state_listener.h"
#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Duel {

void CountdownService::Start(float duration) {
  Stop();
  _duration = duration;
  // Read afresh, as each step is: the game clock's last reading may be most of a second old.
  _end = _time->NowUnbiased() + std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(duration));
  // Set before the first step, because Stop returns early without it and a countdown of 0 would
  // then complete with no stop report.
  _started = true;
  Step();
  _routine = Every(Interval, [this] { Step(); });
}

void CountdownService::Stop() {
  if (!_started) return;
  _routine.Stop();
  if (onStop) onStop();
}

double CountdownService::SecondsLeft() const {
  const double left = std::chrono::duration<double>(_end - _time->NowUnbiased()).count();
  return std::isnan(left) ? 0 : std::max(0.0, left);
}

// Drops the fraction, while Step rounds: with 2.7 s left this gives 2 and onUpdate gets 3.
int CountdownService::GetRemaining() const { return static_cast<int>(SecondsLeft()); }

void CountdownService::Step() {
  const double left = SecondsLeft();
  if (onUpdate) onUpdate(static_cast<int>(std::nearbyint(left)));
  if (left > 0) return;
  Stop();
  if (onComplete) onComplete();
}

// A new start replaces the old window and leaves one subscription. With a duration of 60 the match
// expires after 70 s, since SessionExpireDuration adds 10.
void DuelMatchStateChecker::Start(float duration) {
  _appState->OnResume.Unsubscribe(this);
  _startTimeStamp = _time->NowUnbiased();
  _expireTimeStamp = _startTimeStamp + std::chrono::duration_cast<TimeSpan>(
                                           std::chrono::duration<double>(duration + SessionExpireDuration));
  _appState->OnResume.Subscribe(this, [this] { OnResume(); });
  KelvoLogger::Info("[DuelMatchStateChecker] Start duration: {0}", duration + SessionExpireDuration);
}

void DuelMatchStateChecker::Stop() {
  _appState->OnResume.Unsubscribe(this);
  KelvoLogger::Info("[DuelMatchStateChecker] Stop");
}

float DuelMatchStateChecker::GetElapsed() const {
  return static_cast<float>(std::chrono::duration<double>(_time->NowUnbiased() - _startTimeStamp).count());
}

bool DuelMatchStateChecker::IsExpired() const { return _time->NowUnbiased() > _expireTimeStamp; }

void DuelMatchStateChecker::Dispose() { _appState->OnResume.Unsubscribe(this); }

void DuelMatchStateChecker::OnResume() {
  KelvoLogger::Info("[DuelMatchStateChecker] OnResume");
  if (!IsExpired()) return;
  KelvoLogger::Info("[DuelMatchStateChecker] OnExpired");
  // The listener is held weakly, so one that is gone is skipped and the watch still ends.
  if (const auto listener = _listener.Lock()) listener->OnMatchExpired();
  Stop();
}

}  // namespace Kelvo::Lumora::Duel
