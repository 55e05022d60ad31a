/*
 * Plans local notifications ahead for the time when the player is away. Start and resume wipe the
 * whole plan and lay out the daily reminders again, while pause and quit replace just the two
 * extra ones, whose ids are kept in _livesReminder and _journeyReminder. Both paths schedule
 * through ScheduleNotification, which skips a delay that has already run out.
 */
#include "app/services/notifications/local_notification_service.h"

#include <fmt/chrono.h>

#include "app/player/i_life_countdown_service.h"
#include "app/player/i_season_pass.h"
#include "app/player/player_model.h"
#include "engine/runtime/runtime.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Services {

namespace {

constexpr char DefaultChannel[] = "Pebblemoor";
constexpr int RetentionDays = 6;
constexpr int RetentionTexts = 3;
constexpr std::chrono::minutes TimePerLife{30};
constexpr std::chrono::days JourneyReminderDelay{3};

}  // namespace

void LocalNotificationService::Initialize() {
  _appState->OnQuit.Subscribe(this, [this] { CancelAllAndSetAgain("OnQuit"); });
  _appState->OnPause.Subscribe(this, [this] { CancelAllAndSetAgain("OnPause"); });
  _appState->OnResume.Subscribe(this, &LocalNotificationService::RestartRetentionReminders);

  // Comes before the reminders below, which are scheduled into this channel.
  _center->RegisterChannel({DefaultChannel, "Default Channel", "Generic Notifications"});
  _center->DismissAllDisplayed();
  RestartRetentionReminders();
  KelvoLogger::Info("[LocalNotificationService] initialized!");
}

void LocalNotificationService::RestartRetentionReminders() {
  _center->CancelAll();
  // CancelAll has taken these two as well, so their ids no longer stand for anything and must not
  // be cancelled later.
  _livesReminder = _journeyReminder = std::nullopt;
  for (int day = 1; day <= RetentionDays; ++day) {
    // Days 1 to 6 use the texts 1, 2, 3, 1, 2, 3.
    const int text = (day - 1) % RetentionTexts + 1;
    ScheduleNotification(_terms->Get(fmt::format("LocalNotifications/retain_title_{0}", text)),
                         _terms->Get(fmt::format("LocalNotifications/retain_text_{0}", text)), std::chrono::days(day));
  }
}

void LocalNotificationService::CancelAllAndSetAgain(std::string_view location) {
  for (std::optional<int>* reminder : {&_livesReminder, &_journeyReminder}) {
    // The slot is emptied as its id is read. A quit that follows a pause therefore replaces the
    // reminders instead of doubling them, and no old id stays behind if nothing new is scheduled.
    if (const auto id = std::exchange(*reminder, std::nullopt)) _center->Cancel(*id);
  }
  KelvoLogger::Info("[LocalNotificationService] {} Cancel all and set again", location);

  // The next life is already counting down, so just the lives after it take the full 30 minutes.
  // With 2 of 5 lives and 600 s remaining, 5 - 2 - 1 = 2, and the delay is 60 + 10 = 70 minutes.
  // With full lives and no countdown it is -30 minutes, and nothing is scheduled.
  const int livesAfterNext = _player->GetMaxLife() - _player->Life() - 1;
  _livesReminder = ScheduleNotification(
      _terms->Get("LocalNotifications/life_full_title"), _terms->Get("LocalNotifications/life_full_text"),
      livesAfterNext * TimePerLife + std::chrono::seconds(_lifeCountdown->GetRemaining()));

  if (!_season->HasClaimableRewards()) return;
  const std::string title =
      _terms->Find("LocalNotifications/journey_title_reward_claim").value_or("📢 Collect rewards on {0} Journey!");
  // The title is a term found at run time, so its pattern cannot be checked at compile time; {0}
  // takes the season name.
  _journeyReminder = ScheduleNotification(
      fmt::format(fmt::runtime(title), _season->SeasonName()),
      _terms->Find("LocalNotifications/journey_reward_claim").value_or("Collect your rewards now!"),
      JourneyReminderDelay);
}

std::optional<int> LocalNotificationService::ScheduleNotification(std::string title, std::string text,
                                                                  std::chrono::seconds delay) {
  if (delay.count() <= 0) return std::nullopt;
  const auto time = std::chrono::floor<std::chrono::seconds>(GetRuntime().GetWallClock().LocalNow()) + delay;
  // The time is already local, so gmtime prints it unchanged, where a local conversion would add
  // the offset twice.
  const std::tm calendarTime = fmt::gmtime(time.time_since_epoch().count());
  KelvoLogger::Info("[LocalNotificationService] Notification before => id :  scheduled: False, deliveryTime: {:%F %T}",
                    calendarTime);
  const int id = _center->Schedule({title, std::move(text), DefaultChannel, time});
  KelvoLogger::Info(
      "[LocalNotificationService] Notification created => id : {} scheduled: True, title: {}, deliveryTime: {:%F %T}",
      id, title, calendarTime);
  return id;
}

}  // namespace Kelvo::Lumora::Services
