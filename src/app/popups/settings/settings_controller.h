/*
 * Declares the settings controller and the legal addresses it passes to the popup. The controller
 * serves one settings popup at a time: the handlers act on the popup that was attended last. Its
 * collaborators are injected, except for the level clock and the notifications, which are looked
 * up lazily and tested before use.
 */
#pragma once

#include "app/popups/i_popup_controllers.h"
#include "app/startup/language_model.h"
#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Terms;
}  // namespace Kelvo::Engine
namespace Kelvo::Lumora {
namespace App {
class PopupTask;
struct BuildInfo;
}  // namespace App
namespace Game {
class GameModel;
class ITimerBlockerController;
}  // namespace Game
namespace Network {
class FeedbackWebCommand;
}
namespace Player {
class PlayerModel;
}
namespace Ui {
class InGameNotificationController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

class FeedbackModel;
class IBadNetworkPopupController;
class SettingsPopup;
struct Feedback;

// The terms and the privacy policy.
struct LegalModel final : Object {
  // Defaults that hold unless other code overwrites them; they are read anew each time a popup
  // task is made.
  std::string tosUrl = "https://kelvo.example/terms";
  std::string ppUrl = "https://kelvo.example/privacy";
};

// The level clock stands still while the settings are open.
class SettingsController final : public Object, public ISettingsController, public IInitializable {
 public:
  void Initialize() override;
  void ShowSettings() override;
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override;

 private:
  // Gathers version, player id, legal addresses and language at the moment of the call, so a task
  // reflects the state when it was made.
  Ref<App::PopupTask> MakePopupTask() const;
  Task<> Attend(Ref<App::PopupTask> task, std::function<void()> onShown);
  // Needs a popup that Attend has stored.
  Task<> Dismiss();
  void LanguageChanged(App::PMLanguage language);
  // Takes the feedback by value, since the coroutine may still be using it after the event that
  // brought it has ended.
  Task<> OnFeedbackSend(Feedback feedback);
  Task<> SendFeedback();

  Inject<Terms> _terms{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _network{this};
  Inject<App::BuildInfo> _build{this};
  Inject<App::LanguageModel> _language{this};
  Inject<FeedbackModel> _feedback{this};
  Inject<IBadNetworkPopupController> _badNetwork{this};
  Inject<LegalModel> _legal{this};
  Inject<Game::GameModel> _game{this};
  Inject<Network::FeedbackWebCommand> _feedbackCommand{this};
  Inject<Player::PlayerModel> _player{this};
  // Lazy because the controller is bound in the root scope, while a level clock exists only with a
  // level.
  Lazy<Game::ITimerBlockerController> _levelClock{this};
  Lazy<Ui::InGameNotificationController> _notifications{this};
  // Weak, so the controller does not keep a closed popup alive.
  Weak<SettingsPopup> _popup;
};

}  // namespace Kelvo::Lumora::Popups
