/*
 * Opens the settings popup and carries out what the player does in it. ShowSettings goes through
 * the queue and ShowInternalFromMenu runs the task directly, but both build it with MakePopupTask
 * and then call Attend, which waits for the popup, subscribes to its events and pauses the level
 * clock. Dismiss is the counterpart that closes the popup and resumes the clock. Feedback is
 * either sent in the background or, when offline, answered with a network message.
 */
#include "app/popups/settings/settings_controller.h"

#include "app/network/feedback_web_command.h"
#include "app/player/player_model.h"
#include "app/popups/feedback_model.h"
#include "app/popups/settings/settings_popup.h"
#include "app/startup/build_info.h"
#include "board/blockers/i_timer_blocker_controller.h"
#include "board/model/game_model.h"
#include "engine/text/glyph_predrawer.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/popup_task.h"
#include "ui/widgets/in_game_notification_controller.h"

namespace Kelvo::Lumora::Popups {
namespace {

// The words of the first page, which open with the popup, from the menu or a level: in Japanese more new characters
// than a frame can draw.
const std::vector<std::string> FirstPageTerms{
    "Settings/settings", "Settings/music", "Settings/sound", "Settings/vibration", "Settings/settings_language_title",
    "Settings/feedback", "Settings/about"};

}  // namespace

void SettingsController::Initialize() { _glyphs->DrawAheadTerms(FirstPageTerms); }

void SettingsController::ShowSettings() {
  const Ref<App::PopupTask> task = MakePopupTask();
  _queue->Enqueue(App::PebblemoorQueueItemType::Popup, task);
  Attend(task, {}).RunSilent();
}

Task<> SettingsController::ShowInternalFromMenu(std::function<void()> onShown) {
  KelvoLogger::Info("[SettingsController] ShowInternalFromMenu");
  const Ref<App::PopupTask> task = MakePopupTask();
  // Started before Attend, which waits for a popup that only the running task can bring. The task
  // is kept so that the caller can wait for the closing as well.
  const Task<> closed = task->Run();
  co_await Attend(task, std::move(onShown));
  co_await closed;
}

Ref<App::PopupTask> SettingsController::MakePopupTask() const {
  SettingsPopupData data;
  data.about = {_build->VersionText(), _player->Id(), _legal->tosUrl, _legal->ppUrl};
  data.language = _language->CurrentLanguage();
  return Make<App::PopupTask>(PopupType::SettingsPopup, std::move(data));
}

Task<> SettingsController::Attend(Ref<App::PopupTask> task, std::function<void()> onShown) {
  const Ref<SettingsPopup> popup = co_await task->GetPopup<SettingsPopup>();
  // The task ended up without a popup: onShown is not called and the clock is not touched.
  if (!popup) co_return;
  _popup = popup;
  // ShowSettings passes an empty function, and calling that would throw.
  if (onShown) onShown();
  popup->DismissClicked.Subscribe(this, &SettingsController::Dismiss);
  popup->LanguageChanged().Subscribe(this, &SettingsController::LanguageChanged);
  popup->FeedbackSent().Subscribe(this, &SettingsController::OnFeedbackSend);
  // Dismiss tests the same condition, so a pause made here is matched by a resume there. Outside a
  // running level neither happens.
  if (_levelClock && _game->IsInProgress()) _levelClock->Pause(true);
}

Task<> SettingsController::Dismiss() {
  // Waited for, so that the level does not run on behind a popup that is still closing.
  co_await _popup->Dismiss();
  if (_levelClock && _game->IsInProgress()) _levelClock->Resume();
}

void SettingsController::LanguageChanged(App::PMLanguage language) {
  _language->ChangeLanguage(language);
  // Reads the key from the language model, so the model has to change first. Listeners are told
  // last and find both the model and the terms in the new language.
  _terms->SetLanguage(_language->CurrentLanguageKey());
  OnLanguageChanged.Raise();
}

Task<> SettingsController::OnFeedbackSend(Feedback feedback) {
  KelvoLogger::Info("feedback send clicked, message : {0}", feedback.message);
  KelvoLogger::Info("feedback send clicked, image path : {0}", feedback.imagePath);
  if (!_network->IsConnected()) {
    KelvoLogger::Info("feedback not send, network status not connected");
    // The member is weak; this strong reference keeps the popup alive through the three waits
    // below.
    const Ref<SettingsPopup> popup = _popup.Lock();
    co_await popup->Hide();
    // Shown internally, over the queue, because the settings themselves may be the queue's current
    // item. They are only hidden meanwhile and come back afterwards, with the clock still paused.
    co_await _badNetwork->ShowNoNetwork(true);
    co_await popup->Show();
    co_return;
  }

  KelvoLogger::Info("feedback will send, network status connected");
  // The command is sent without arguments, so the model has to be filled before SendFeedback
  // starts.
  _feedback->feedbackMessage = feedback.message;
  _feedback->email = feedback.email;
  _feedback->feedbackImagePath = feedback.imagePath;
  // Not awaited: the settings close at once, however long the sending takes.
  SendFeedback().RunSilent();
  co_await Dismiss();
}

Task<> SettingsController::SendFeedback() {
  // A failed send ends here without a word to the player.
  if (!co_await _feedbackCommand->Send()) co_return;
  KelvoLogger::Info("*** Feedback sent ***");
  if (_notifications) _notifications->ShowFeedbackSent();
}

}  // namespace Kelvo::Lumora::Popups
