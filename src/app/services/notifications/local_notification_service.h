#pragma once

#include "engine/text/terms.h"
#include "foundation/util/app_state_listener.h"
#include "platform/notifications.h"

namespace Kelvo::Lumora::Player {
class ILifeCountdownService;
class ISeasonPass;
class PlayerModel;
}  // namespace Kelvo::Lumora::Player

namespace Kelvo::Lumora::Services {

// Keeps a reminder scheduled for each of the six days after the game was last opened. When the player leaves, it adds
// one for full lives and one for journey rewards that wait.
class LocalNotificationService final : public Object, public IInitializable {
 public:
  void Initialize() override;

  std::optional<Platform::LocalNotification> GetTheLastNotification() const { return _center->LastOpened(); }
  bool IsGameOpenedWithNotification() const { return !_isLastConsumed && GetTheLastNotification(); }
  void ConsumeLastNotification() { _isLastConsumed = true; }

 private:
  void RestartRetentionReminders();
  void CancelAllAndSetAgain(std::string_view location);
  // Returns its id. Nothing is scheduled for a delay of 0 or less.
  std::optional<int> ScheduleNotification(std::string title, std::string text, std::chrono::seconds delay);

  Inject<Platform::INotificationCenter> _center{this};
  Inject<IAppStateListener> _appState{this};
  Inject<Terms> _terms{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Player::ILifeCountdownService> _lifeCountdown{this};
  Inject<Player::ISeasonPass> _season{this};
  std::optional<int> _livesReminder;
  std::optional<int> _journeyReminder;
  bool _isLastConsumed = false;
};

}  // namespace Kelvo::Lumora::Services
