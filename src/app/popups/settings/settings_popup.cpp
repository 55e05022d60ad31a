/*
 * Puts one settings page at a time on screen and hands each page its data. Taps lead from the main
 * page to language, support or about, and Back returns to the main page. The choices made on the
 * pages do not pass through here, since the header exposes the pages' own events.
 */
#include "app/popups/settings/settings_popup.h"

#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<SettingsPopup> Registration;

}  // namespace

void SettingsPopup::OnAwake() {
  OnTap(*_dismissButton, [this] { DismissClicked.Raise(); });
  OnTap(*_backButton, [this] { SwitchToMain(); });
  OnTap(*_languageButton, [this] { SwitchTo(*_languageView, "Settings/settings_language_title"); });
  OnTap(*_supportButton, [this] { SwitchTo(*_feedbackView, "Settings/feedback"); });
  OnTap(*_aboutButton, [this] { SwitchTo(*_aboutView, "Settings/about"); });
}

void SettingsPopup::SetData(const Ui::IPopupData& data) {
  // The reference cast throws std::bad_cast if the popup is given another kind of data.
  const auto& settings = dynamic_cast<const SettingsPopupData&>(data);
  _aboutView->SetData(settings.about);
  _languageView->SetData(settings.language, App::LanguageModel::AvailableLanguages);
  // Comes after the pages have their data, and makes each new showing start on the switches.
  SwitchToMain();
}

Task<> SettingsPopup::Show() {
  co_await Popup::Show();
  KelvoLogger::Info("SettingsPopup - Show");
}

void SettingsPopup::SwitchTo(const Component& page, std::string titleTerm) {
  // Pages are matched by node address, so a page has to sit directly among the children in _pages;
  // otherwise none would be shown.
  for (const Ref<Node>& each : _pages) each->SetActive(each == &page.GetNode());
  _backButton->SetActive(&page != _binder.Get());
  _title->SetTerm(std::move(titleTerm));
}

}  // namespace Kelvo::Lumora::Popups
