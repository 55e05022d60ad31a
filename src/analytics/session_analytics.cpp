/*
 * Reports sessions and the player's balance as the app starts, pauses and resumes. Start sets up
 * the session manager, subscribes to the app's state and opens the first session; each resume
 * opens another through the same StartSession, and the manager calls back when a start or a
 * counter is to be logged. A pause remembers when the next life is due, and the resume uses that
 * time to choose between logging the balance at once and waiting for the life update.
 */
#include "analytics/session_analytics.h"

#include "analytics/analytics_helper.h"
#include "analytics/session_manager.h"
#include "app/player/groups/player_group_model.h"
#include "app/player/i_life_countdown_service.h"
#include "app/player/i_time_service.h"
#include "app/player/player_model.h"
#include "app/startup/language_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/town/model/town_model.h"
#include "protocol/transport/user_credentials_model.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Analytics {
namespace {

// Ten minutes, which the milestone's name and the log lines in Start spell out, so they have to
// change with it.
constexpr float FirstSessionMilestoneSeconds = 600;
constexpr int MilestoneSessions[] = {3, 7, 10};

}  // namespace

void SessionAnalytics::Start() {
  Log("SessionAnalytics - Started");
  // The manager subscribes first, so that it knows of a new session before it is asked.
  _sessions->Init();
  _appState->OnResume.Subscribe(this, &SessionAnalytics::OnAppResume);
  _appState->OnPause.Subscribe(this, &SessionAnalytics::OnAppPause);
  StartSession();

  // The stopwatch runs only in a first cold session in which the first level's tutorial is still
  // to be done.
  if (_sessions->IsFirstColdSession() && !_tutorials->IsFirstLevelTutorialCompleted()) {
    Log("[SessionAnalytics] First Session Ten Minutes Started");
    // The stopwatch may fire after this object is gone, so it holds a weak reference and does
    // nothing in that case.
    _timeService->StartStopWatch(FirstSessionMilestoneSeconds, [self = Weak(this)] {
      if (!self) return;
      self->SendMilestone("custom_session_length_10m");
      self->Log("[SessionAnalytics] First Session Ten Minutes Completed ");
    });
  }
  LogBalance();
}

void SessionAnalytics::Dispose() { _sessions->Dispose(); }

void SessionAnalytics::StartSession() {
  // Both callbacks hold a plain pointer to this object, so the manager must not call them once it
  // is destroyed.
  _sessions->StartSession(
      _tutorials->IsFirstLevelTutorialCompleted(), [this] { LogSessionStart(); },
      [this](int counter) { LogSessionCounter(counter); });
}

void SessionAnalytics::LogSessionStart() {
  // The device id itself logs a player in, so only its digest is given away.
  const std::string deviceId = _credentials->PublicDeviceId();
  Log("SessionStart : " + deviceId);
  _sessions->SaveCurrentTimestamp();
  Send("custom_session_start", {{"device_id", deviceId}, {"language", _language->CurrentLanguageKey()}});
}

void SessionAnalytics::LogSessionCounter(int counter) {
  // Counters other than 3, 7 and 10 pass without an event.
  if (std::ranges::count(MilestoneSessions, counter) > 0) SendMilestone(fmt::format("custom_session_{}", counter));
}

void SessionAnalytics::LogBalance() {
  const std::string avatar = fmt::format("{0}_{1}", _player->AvatarData().bundleId, _player->AvatarData().avatarId);
  Log(fmt::format(
      "Balance  Town: {} Level {} StarBalance: {} LifeBalance: {}CoinBalance: {} LevelTest: {} HammerBalance: {} "
      "LevelTestId: {}UserType: prod, AvatarId: {}",
      _town->Id(), _player->NextLevel(), _player->Star(), _player->Life(), _player->Coin(), _group->groupKey,
      _player->Hammer(), _group->testId, avatar));
  Send("balance", {TownParameter(),
                   Level(),
                   StarBalance(),
                   LifeBalance(),
                   CoinBalance(),
                   {"level_test", _group->groupKey},
                   HammerBalance(),
                   {"level_test_id", _group->testId},
                   {"user_type", "prod"},
                   {"avatar_id", avatar}});
}

void SessionAnalytics::LogFbConnected(Services::FacebookLinkLocation location) {
  const std::string place = AnalyticsHelper::WordFor(location, {"fb_popup", "menu"});
  Log(fmt::format("FbConnected : location:{0}, level:{1}, town:{2}", place, _player->NextLevel(), _town->Id()));
  Send("fb_connected", {TownParameter(), Level(), {"location", place}});
}

void SessionAnalytics::OnAppPause() {
  const int64_t remaining = _lifeCountdown->GetRemaining();
  Log(fmt::format("Paused with the next life due in {} s", remaining));
  // Drops the time of an earlier pause first, so that the early return below leaves no old due
  // time for the resume to find.
  _lifeRefillTime.reset();
  // With less than a second to go, or no countdown, there is no life to wait for, and the resume
  // logs the balance directly.
  if (remaining < 1) return;
  _lifeRefillTime = _time->Now() + std::chrono::seconds(remaining);
  _lifeCountdown->OnPlayerLifeUpdated.Subscribe(this, &SessionAnalytics::OnPlayerLifeUpdated);
}

void SessionAnalytics::OnAppResume() {
  // With 300 seconds left at the pause, a resume after 120 is too early for the life and logs the
  // balance now. After 400 the life is due, and the balance is left to OnPlayerLifeUpdated, so
  // that it includes the new life.
  const bool isLifeDue = _lifeRefillTime && _time->NowUnbiased() >= *_lifeRefillTime;
  Log(fmt::format("Resumed, life due: {}", BoolText(isLifeDue)));
  if (!isLifeDue) {
    _lifeCountdown->OnPlayerLifeUpdated.Unsubscribe(this);
    LogBalance();
  }
  _lifeRefillTime.reset();
  StartSession();
}

void SessionAnalytics::OnPlayerLifeUpdated() {
  Log("The balance is logged on the life update");
  // Unsubscribes before logging, so that one pause leads to one such balance and later life
  // updates are not logged.
  _lifeCountdown->OnPlayerLifeUpdated.Unsubscribe(this);
  LogBalance();
}

}  // namespace Kelvo::Lumora::Analytics
