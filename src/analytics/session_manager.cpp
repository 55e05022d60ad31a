/*
 * Decides from the stored time of the last pause whether a new session is due, then gives that
 * session its id and, for the early ones, its number. `Initialize` and every resume set
 * `_isNewSessionRequired`; `StartSession` acts on it and clears it once a session has begun. The
 * id, the pause, the counters and the skip flag live in the persistence, so they carry over from
 * one run of the app to the next.
 */
#include "analytics/session_manager.h"

#include "kit/time/time_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

constexpr std::chrono::minutes SessionPeriod(5);
constexpr int SessionCounterLimit = 10;

constexpr const char* TimestampKey = "SessionTimestampKey";
constexpr const char* PauseTimeKey = "PauseTime";
constexpr const char* CounterKey = "SessionCounter";
// Set while the last counted session began before the first-level tutorial was over.
constexpr const char* SkipCounterKey = "ShouldSkipSessionCounter";
constexpr const char* ColdCounterKey = "ColdSessionCounter";

// The pause is stored as its ticks with its kind of date, UTC, in their two top bits. Ticks stored without it read
// the same.
constexpr std::int64_t UtcDateBits = std::int64_t{1} << 62;
constexpr std::int64_t TickBits = UtcDateBits - 1;

}  // namespace

void SessionManager::Initialize() {
  _lastSessionTimestamp = _persistence->GetLong(TimestampKey);
  OnResume();
  if (_isNewSessionRequired) SaveCurrentTimestamp();
}

void SessionManager::Init() {
  _appState->OnPause.Subscribe(this, &SessionManager::OnPauseOrQuit);
  _appState->OnQuit.Subscribe(this, &SessionManager::OnPauseOrQuit);
  _appState->OnResume.Subscribe(this, &SessionManager::OnResume);
  _persistence->SetInt(ColdCounterKey, _persistence->GetInt(ColdCounterKey) + 1, true);
}

void SessionManager::Dispose() {
  for (Event<>* event : {&_appState->OnPause, &_appState->OnQuit, &_appState->OnResume}) event->Unsubscribe(this);
}

void SessionManager::OnResume() {
  // The cached time is still that of the pause.
  const DateTime now = _time->NowUnbiased();
  const std::int64_t paused = _persistence->GetLong(PauseTimeKey, ToTicks(now - SessionPeriod)) & TickBits;
  const TimeSpan absence = now - FromTicks(paused);
  // With no pause stored, the default above makes the absence the full five minutes, so a session
  // is due. An absence of 4:59 is too short, and a clock set back gives a negative one, which also
  // starts a session.
  _isNewSessionRequired = absence >= SessionPeriod || absence < TimeSpan(0);
}

void SessionManager::OnPauseOrQuit() {
  // Before the first `StartSession` of a run, the stored pause stays that of the previous run.
  if (_enablePauseOrQuit) _persistence->SetLong(PauseTimeKey, ToTicks(_time->NowUnbiased()) | UtcDateBits, true);
}

void SessionManager::StartSession(bool isTutorialFinished, const std::function<void()>& onSessionStart,
                                  const std::function<void(int)>& onCounterIncrease) {
  _enablePauseOrQuit = true;
  if (!ShouldSendSessionEvent(isTutorialFinished)) return;
  onSessionStart();
  if (const int counter = _persistence->GetInt(CounterKey, 1); ShouldCount(counter, isTutorialFinished)) {
    _persistence->SetInt(CounterKey, counter + 1, true);
    _persistence->SetBool(SkipCounterKey, !isTutorialFinished, true);
    onCounterIncrease(counter);
  }
  // Cleared after the callbacks, so that a `SaveCurrentTimestamp` made in them keeps an id already
  // given. The next call after this takes a new one.
  _timestampUpdated = false;
  _isNewSessionRequired = false;
}

bool SessionManager::ShouldSendSessionEvent(bool isTutorialFinished) {
  // The first call after the tutorial's end only clears the flag: the session counted during the
  // tutorial is not followed by a second start.
  if (!isTutorialFinished || !_persistence->GetBool(SkipCounterKey)) return _isNewSessionRequired;
  _persistence->SetBool(SkipCounterKey, false, true);
  return false;
}

// Counting has to begin during the tutorial: a player who has finished it with the counter still
// at 1 is never counted. Session 10 is reported and stores 11, which ends the counting.
bool SessionManager::ShouldCount(int counter, bool isTutorialFinished) {
  const bool isUnderWay = counter >= 2 && !_persistence->GetBool(SkipCounterKey);
  if (isUnderWay || !isTutorialFinished) return counter <= SessionCounterLimit;
  _persistence->SetBool(SkipCounterKey, false, true);
  return false;
}

void SessionManager::SaveCurrentTimestamp() {
  if (std::exchange(_timestampUpdated, true)) return;
  _lastSessionTimestamp = ToTicks(_time->NowUnbiased());
  _persistence->SetLong(TimestampKey, _lastSessionTimestamp, true);
}

bool SessionManager::IsFirstColdSession() const { return _persistence->GetInt(ColdCounterKey) == 1; }

}  // namespace Kelvo::Lumora::Analytics
