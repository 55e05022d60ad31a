/*
 * Runs the pages inside the settings popup: switches for sound, music and vibration, an about
 * page, a language picker and a feedback form. Buttons are wired once in OnAwake, and their
 * handlers read the view's fields at the press, so data set after the wiring still counts. The
 * about and language pages use what SetData gave them when they are enabled, so the data has to
 * come before the page is shown. A chosen language and a finished feedback leave as events. The
 * feedback form locks its Send button before it raises its event, and the owner has to unlock it.
 */
#include "app/popups/settings/settings_pages.h"

#include "app/services/device/image_pick_task.h"
#include "app/services/device/web_view_container.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_utils.h"
#include "platform/i_haptic.h"
#include "ui/audio/i_main_audio_controller.h"
#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<UserSettingsBinder, SettingsAboutView, LanguageView, FeedbackView> Registration;

// In UTF-16 code units.
constexpr int MinCharacterCount = 5;
// How long Send stays disabled once Show of the refusal message has ended.
constexpr float RefusalPauseSeconds = 1;

// The node's name must be the name of a PMLanguage enumerator, since the parsed value is taken
// without a check. Renaming a button in the scene therefore changes or breaks its language.
App::PMLanguage LanguageOf(const Component& button) {
  return ParseEnum<App::PMLanguage>(button.GetNode().Name()).value();
}

// Text made only of blanks gives an empty string. For " a b \n" the first kept index is 1 and the
// last is 3, so 3 + 1 - 1 = 3 characters remain, "a b"; blanks inside the text stay.
std::string Trimmed(const std::string& text) {
  constexpr std::string_view Blanks = " \t\r\n";
  const size_t first = text.find_first_not_of(Blanks);
  return first == text.npos ? "" : text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
}

// Counts one unit for each byte that starts a character, and one more for the lead of a four-byte
// sequence, which takes a surrogate pair in UTF-16. The bytes c3 a9 give 1, and f0 9f 98 80 give
// 2. The text is expected to be valid UTF-8.
int CountUtf16Units(std::string_view text) {
  constexpr unsigned char ContinuationMask = 0xc0, Continuation = 0x80, FourByteLead = 0xf0;
  int count = 0;
  for (const unsigned char byte : text) count += ((byte & ContinuationMask) != Continuation) + (byte >= FourByteLead);
  return count;
}

}  // namespace

void UserSettingsBinder::OnAwake() {
  // Ties one switch to one setting in both directions. The starting value and later updates go in
  // through SetOnSilently, while Changed carries the player's choice out. The handler keeps its
  // own copy of apply, because the parameter is gone when bind returns.
  const auto bind = [this](Toggle& toggle, bool isOn, Event<bool>& updated, std::function<void(bool)> apply) {
    toggle.SetOnSilently(isOn);
    updated.Subscribe(&toggle, &Toggle::SetOnSilently);
    toggle.Changed.Subscribe(this, [this, apply](bool on) {
      // The setting is applied before the click is played, so the sound is requested under the new
      // choice.
      apply(on);
      _audio->PlayButtonClick();
    });
  };
  bind(*_sfx, _settings->SfxEnabled(), _settings->SfxUpdated, [this](bool on) { _settings->SetSfxEnabled(on); });
  bind(*_music, _settings->MusicEnabled(), _settings->MusicUpdated, [this](bool on) {
    _settings->SetMusicEnabled(on);
    // Storing the setting is not enough here: the music is also started or stopped at once.
    on ? _audio->PlayLastMusic() : _audio->StopMusic();
  });
  bind(*_vibration, _settings->VibrationEnabled(), _settings->VibrationUpdated, [this](bool on) {
    _settings->SetVibrationEnabled(on);
    on ? _haptic->Enable() : _haptic->Disable();
  });
}

void SettingsAboutView::OnAwake() {
  _tosButton->Clicked.Subscribe(this, [this] { Make<Services::WebViewContainer>()->Show(_data.tosUrl); });
  _ppButton->Clicked.Subscribe(this, [this] { Make<Services::WebViewContainer>()->Show(_data.ppUrl); });
}

// Builds the text anew each time the page is enabled; SetData alone does not change what is shown.
// The patterns come from the terms at run time, hence fmt::runtime, and each has to fit its single
// argument. With user id 42 the player line comes first, then a line break and the version; with
// id 0 only the version shows.
void SettingsAboutView::OnEnable() {
  std::string text = fmt::format(fmt::runtime(_terms->Get("Settings/app_version")), _data.appVersion);
  if (_data.userId > 0)
    text = fmt::format(fmt::runtime(_terms->Get("Settings/player_id")), _data.userId) + "<br>" + text;
  _playerIdAndAppVersion->SetText(text);
}

void LanguageView::SetData(App::PMLanguage currentLanguage, std::span<const App::PMLanguage> availableLanguages) {
  _selected = currentLanguage;
  // The list is copied, so the caller's span need not outlive the call.
  _available.assign(availableLanguages.begin(), availableLanguages.end());
  Refresh();
}

void LanguageView::OnEnable() { ReadAhead(); }

void LanguageView::OnDisable() { _terms->ForgetReadAhead(); }

// Goes over the languages given to SetData, and does nothing while there are none.
void LanguageView::ReadAhead() {
  for (const App::PMLanguage language : _available) _terms->ReadAhead(EnumName(language));
}

void LanguageView::OnAwake() {
  for (const Ref<Ui::KelvoButton>& button : _languageButtons) {
    button->Clicked.Subscribe(this, [this, language = LanguageOf(*button)] {
      // Pressing the selected language again changes nothing and raises nothing. Otherwise the
      // selection is already stored and the buttons repainted when LanguageChanged goes out, so a
      // handler finds the page up to date.
      if (std::exchange(_selected, language) == language) return;
      Refresh();
      LanguageChanged.Raise(language);
    });
  }
}

void LanguageView::Refresh() {
  for (const Ref<Ui::KelvoButton>& button : _languageButtons) {
    const bool isAvailable = std::ranges::count(_available, LanguageOf(*button)) > 0;
    button->SetInteractable(isAvailable);
    // Availability is tested first, so a language that is not on the list stays grey even if it is
    // the selected one.
    button->SetButtonSprite(!isAvailable                       ? "button_grey"
                            : LanguageOf(*button) == _selected ? "button_green"
                                                               : "button_blue");
  }
}

void FeedbackView::OnAwake() {
  _sendButton->Clicked.Subscribe(this, &FeedbackView::OnSendButtonClicked);
  _pickImageButton->Clicked.Subscribe(this, &FeedbackView::OnImagePickClicked);
  _deleteAttachmentButton->Clicked.Subscribe(this, [this] { Attach({}); });
}

Task<> FeedbackView::OnImagePickClicked() {
  const std::optional<std::filesystem::path> path = co_await Make<Services::ImagePickTask>()->Execute();
  // Without a picked file the path is empty, which Attach takes as no picture.
  Attach(path.value_or("").string());
  KelvoLogger::Info("image path : {0}", _imagePath);
}

// The buttons follow the path: with a picture only the delete button shows, without one only the
// pick button. Changing _imagePath elsewhere would leave them out of step.
void FeedbackView::Attach(std::string imagePath) {
  _imagePath = std::move(imagePath);
  _pickImageButton->SetActive(_imagePath.empty());
  _deleteAttachmentButton->SetActive(!_imagePath.empty());
}

void FeedbackView::OnSendButtonClicked() {
  // Checks and event use the trimmed texts, so spaces around a short message do not help it: "  hi
  // " counts 2 units and is refused.
  const Feedback feedback{Trimmed(_feedbackInputField->GetText()), Trimmed(_emailInputField->GetText()), _imagePath};
  if (!StringUtils::IsValidEmail(feedback.email)) return Refuse("Settings/feedback_provide_email").RunSilent();
  if (CountUtf16Units(feedback.message) < MinCharacterCount)
    return Refuse("Settings/feedback_need_more_detail").RunSilent();
  // Locked before the event is raised, so that a second press cannot send the same feedback while
  // the first is being handled.
  SetSendInteractable(false);
  OnSendClicked.Raise(feedback);
}

// Takes the term by value, because the coroutine is started without being awaited and may outlive
// the caller's string.
Task<> FeedbackView::Refuse(std::string term) {
  // Over the fields and what is typed in them, the message needs the screen dimmed behind it to be read.
  co_await _textNotification->Show(_terms->Get(term), GetNode().WorldPosition());
  _sendButton->SetEnabled(false);
  co_await Delay(RefusalPauseSeconds);
  _sendButton->SetEnabled(true);
}

}  // namespace Kelvo::Lumora::Popups
