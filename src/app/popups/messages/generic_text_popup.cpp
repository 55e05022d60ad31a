/*
 * Fills two message popups. GenericTextPopup takes a kind, looks up its texts, picture and button
 * label in one table, and then adjusts the two kinds that need more than the table gives.
 * InfoPopup shows a header and a message that arrive as finished strings. In both, the buttons are
 * wired in OnAwake, and a tap starts the dismissal without waiting for it.
 */
#include "app/popups/messages/generic_text_popup.h"

#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Popups {
namespace {

const ViewRegistration<GenericTextPopup, InfoPopup> Registration;

constexpr float MultipleButtonWidth = 373.715f;

// In the order of `GenericTextPopupType`.
constexpr struct {
  const char* header;
  const char* message;
  const char* picture;
  // Rows with three strings get this label; a fourth string replaces it, as in the rows for a
  // failed level and for an account switch.
  const char* button = "Popup/continue";
} Messages[] = {
    {"Popup/new_levels", "Popup/levels_coming_soon", "popup_building"},
    {"Popup/new_levels", "Popup/levels_network", "popup_network"},
    {"Popup/new_towns", "Popup/town_coming_soon", "popup_building"},
    {"Popup/new_towns", "Popup/towns_network", "popup_network"},
    {"Popup/no_internet_header", "Popup/no_internet", "popup_network"},
    {"Popup/error", "Popup/purchase_not_completed", "popup_warning"},
    {"Popup/maintenance_title", "Popup/maintenance_info", "popup_maintenance"},
    {"Popup/loading_problem", "Popup/problem_occured", "popup_warning"},
    {"Popup/level", "Popup/level_fail_try_again", "popup_try_again", "Popup/try_again"},
    {"Popup/duel_canceled", "Popup/duel_player_disconnected", "popup_network"},
    {"Popup/duel_canceled", "Popup/duel_opponent_disconnected", "popup_network"},
    {"Popup/account_switch_title", "Popup/account_switch_deleted", "popup_warning", "Popup/confirm_alt"},
};

}  // namespace

void GenericTextPopup::OnAwake() {
  const auto answerWith = [this](Button& button, const Event<>& event) {
    // The captured reference leads to the popup's own event member, not to the lambda's parameter,
    // so it stays valid after OnAwake has returned.
    OnTap(button, [this, &event] {
      event.Raise();
      Dismiss().RunSilent();
    });
  };
  answerWith(*_continueButton, OnContinue);
  answerWith(*_dismissButton, OnDismiss);
}

void GenericTextPopup::SetData(const Ui::IPopupData& data) {
  // A copy, because the parameters are resized below. Data of another type makes the cast throw
  // std::bad_cast.
  GenericTextPopupData record = dynamic_cast<const GenericTextPopupData&>(data);
  // Makes both indexes below valid for every kind: no parameters become two empty strings, one
  // gets an empty second, and a third would be dropped.
  record.params.resize(2);
  // The enum value is the row number and is not checked, so a new kind needs a row at the same
  // place. LevelFail, for example, is 8 and picks the ninth row.
  const auto& message = Messages[static_cast<size_t>(record.popupType)];
  _header->SetTerm(message.header);
  _message->SetTerm(message.message, record.params[0], record.params[1]);
  _picture->SetSprite(message.picture);
  _continueButtonText->SetTerm(message.button);

  if (record.popupType == GenericTextPopupType::LevelFail) {
    // Replaces the header set above, since the number has to follow the translated word: with "12"
    // as the parameter, the word for level becomes that word, a space and 12.
    _header->SetText(_terms->Get(message.header) + " " + record.params[0]);
  } else if (record.popupType == GenericTextPopupType::SwitchPlayer) {
    _dismissButton->SetActive(true);
    _dismissButton->GetNode().SetWidth(MultipleButtonWidth);
    _continueButton->GetNode().SetWidth(MultipleButtonWidth);
  }
}

void InfoPopup::OnAwake() {
  OnTap(*_dismissButton, [this] { Dismiss().RunSilent(); });
}

void InfoPopup::SetData(const Ui::IPopupData& data) {
  const auto& info = dynamic_cast<const InfoPopupData&>(data);
  _headerText->SetText(info.header);
  _messageText->SetText(info.message);
  KelvoLogger::Info("InfoPopup - infoData Name: {0}-{1}", info.header, info.message);
}

Task<> InfoPopup::Show() {
  co_await Popup::Show();
  KelvoLogger::Info("InfoPopup - Show ");
}

}  // namespace Kelvo::Lumora::Popups
