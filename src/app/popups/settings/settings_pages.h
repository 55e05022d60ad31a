// The pages of the settings popup.
#pragma once

#include <span>
#include <string>

#include "app/startup/language_model.h"
#include "engine/widgets/text_field.h"
#include "ui/controls/kelvo_button.h"
#include "ui/widgets/text_effects.h"

namespace Kelvo::Lumora {
namespace Services {
class IHaptic;
}
namespace Ui {
class IMainAudioController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Popups {

class UserLocalSettingsViewModel;

// The switches for music, sounds and vibration.
class UserSettingsBinder final : public Component {
 private:
  void OnAwake() override;

  Inject<UserLocalSettingsViewModel> _settings{this};
  Inject<Ui::IMainAudioController> _audio{this};
  Inject<Services::IHaptic> _haptic{this};
  Child<Toggle> _music{this, "Music/Switch"};
  Child<Toggle> _sfx{this, "Sound/Switch"};
  Child<Toggle> _vibration{this, "Vibration/Switch"};
};

struct AboutData {
  std::string appVersion;
  int64_t userId = 0;
  std::string tosUrl;
  std::string ppUrl;
};

class SettingsAboutView final : public Component {
 public:
  void SetData(AboutData data) { _data = std::move(data); }

 private:
  void OnAwake() override;
  void OnEnable() override;

  Inject<Terms> _terms{this};
  Child<Text> _playerIdAndAppVersion{this, "Identity"};
  Child<Button> _tosButton{this, "Terms"};
  Child<Button> _ppButton{this, "Privacy"};
  AboutData _data;
};

// A button for each language, named after it. Those that the game does not speak are greyed out. While it shows, the
// terms of the others are read ahead, so that the press that chooses one does not read them.
class LanguageView final : public Component {
 public:
  void SetData(App::PMLanguage currentLanguage, std::span<const App::PMLanguage> availableLanguages);

  Event<App::PMLanguage> LanguageChanged;

 private:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();
  void ReadAhead();

  Inject<Terms> _terms{this};
  Children<Ui::KelvoButton> _languageButtons{this};
  std::vector<App::PMLanguage> _available;
  App::PMLanguage _selected = App::PMLanguage::English;
};

struct Feedback {
  std::string message;
  std::string email;
  // Empty without a picture.
  std::string imagePath;
};

class FeedbackView final : public Component {
 public:
  void SetSendInteractable(bool isInteractable) { _sendButton->SetInteractable(isInteractable); }

  // Only with a valid address and a message that says something.
  Event<Feedback> OnSendClicked;

 private:
  void OnAwake() override;
  void OnDisable() override { _textNotification->KillAnimations(true); }
  Task<> OnImagePickClicked();
  void Attach(std::string imagePath);
  void OnSendButtonClicked();
  Task<> Refuse(std::string term);

  Inject<Terms> _terms{this};
  Child<TextField> _feedbackInputField{this, "Message"};
  Child<TextField> _emailInputField{this, "Email"};
  Child<Button> _sendButton{this, "Send"};
  Child<Button> _pickImageButton{this, "Attach"};
  Child<Button> _deleteAttachmentButton{this, "Detach"};
  Child<Ui::TextNotification> _textNotification{this, "FloatingText"};
  std::string _imagePath;
};

}  // namespace Kelvo::Lumora::Popups
