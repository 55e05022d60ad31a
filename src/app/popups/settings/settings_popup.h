/*
 * Declares the settings popup and the data it opens with. The owner passes SettingsPopupData to
 * SetData and listens to the popup's events, two of which belong to the pages inside it. Turning
 * interaction on or off for the popup also unlocks or locks the feedback page's Send button.
 */
#pragma once

#include "app/popups/settings/settings_pages.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Popups {

struct SettingsPopupData : Ui::IPopupData {
  AboutData about;
  App::PMLanguage language = App::PMLanguage::English;
};

// The switches, and behind them the pages for language, support and about.
class SettingsPopup final : public Ui::Popup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  Task<> Show() override;

  Event<> DismissClicked;
  // Hands out the page's own event, so a subscriber is attached to the page directly and nothing
  // has to be forwarded.
  Event<App::PMLanguage>& LanguageChanged() const { return _languageView->LanguageChanged; }
  Event<Feedback>& FeedbackSent() const { return _feedbackView->OnSendClicked; }

 private:
  void OnAwake() override;
  // Also releases the lock that the feedback page sets on itself when it sends; the page has no
  // unlocking step of its own.
  void OnEnableInteraction() override { _feedbackView->SetSendInteractable(true); }
  void OnDisableInteraction() override { _feedbackView->SetSendInteractable(false); }
  void SwitchTo(const Component& page, std::string titleTerm);
  void SwitchToMain() { SwitchTo(*_binder, "Settings/settings"); }

  Child<Text> _title{this, "Title"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Button> _backButton{this, "Back"};
  Child<Button> _languageButton{this, "Language"};
  Child<Button> _supportButton{this, "Support"};
  Child<Button> _aboutButton{this, "About"};
  Children<Node> _pages{this, "Pages"};
  Child<UserSettingsBinder> _binder{this, "MainPage"};
  Child<LanguageView> _languageView{this, "LanguagePage"};
  Child<FeedbackView> _feedbackView{this, "FeedbackPage"};
  Child<SettingsAboutView> _aboutView{this, "AboutPage"};
};

}  // namespace Kelvo::Lumora::Popups
