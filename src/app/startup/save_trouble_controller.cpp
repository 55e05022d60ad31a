#include "app/startup/save_trouble_controller.h"

#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::App {
namespace {

constexpr float CheckSeconds = 1;
constexpr int ChecksBetweenTries = 5;
constexpr int ChecksBetweenReminders = 20;

}  // namespace

Task<> SaveTroubleController::Watch() {
  Settings::Trouble told = Settings::Trouble::None;
  for (int check = 1;; ++check) {
    // While everything is written and told, nothing is checked until a save fails.
    if (told == Settings::Trouble::None && _settings->GetTrouble() == Settings::Trouble::None) {
      co_await _settings->TroubleBegan.Next(this);
      check = 1;
    }
    co_await DelayUnscaled(CheckSeconds);
    if (_settings->GetTrouble() != Settings::Trouble::None && check % ChecksBetweenTries == 0) _settings->Persist();
    const Settings::Trouble trouble = _settings->GetTrouble();
    const bool isDue = trouble != told || (trouble != Settings::Trouble::None && check >= ChecksBetweenReminders);
    // The banner belongs to the main scene, which start-up builds after the save has first been read.
    if (!isDue || !_notifications) continue;
    Tell(trouble);
    told = trouble;
    check = 0;
  }
}

void SaveTroubleController::Tell(Settings::Trouble trouble) {
  switch (trouble) {
    case Settings::Trouble::None:
      return _notifications->ShowProgressSavedAgain();
    case Settings::Trouble::NoRoom:
      return _notifications->ShowProgressNotSaved(/*isReadOnly=*/false);
    case Settings::Trouble::ReadOnly:
      return _notifications->ShowProgressNotSaved(/*isReadOnly=*/true);
  }
}

}  // namespace Kelvo::Lumora::App
