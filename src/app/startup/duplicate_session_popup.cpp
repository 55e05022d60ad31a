/*
 * Fills in the translated header, turns taps on the button into ReconnectClicked, and swaps the
 * button for a spinner on request. The popup does no reconnecting of its own: whoever subscribes
 * to the event does that work and switches the button off and on.
 */
#include "app/startup/duplicate_session_popup.h"

#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "foundation/util/string_extensions.h"

namespace Kelvo::Lumora::App {
namespace {

const ViewRegistration<DuplicateSessionPopup> Registration;

}  // namespace

void DuplicateSessionPopup::OnAwake() {
  Popup::OnAwake();
  _header->SetText(ToEnLocaleUpper(_terms->Get("Popup/reconnect_header")));
  OnTap(*_reconnectButton, [this] {
    KelvoLogger::Info("[DuplicateSessionPopup] OnReconnectClicked");
    ReconnectClicked.Raise();
  });
}

void DuplicateSessionPopup::SetReconnectButtonInteraction(bool isEnabled) {
  KelvoLogger::Info("[DuplicateSessionPopup] SetReconnectButtonInteraction: {0}", BoolText(isEnabled));
  // Spinner and button take opposite states from the one flag, so with false no further tap can
  // raise ReconnectClicked.
  _loadingCircleView->SetVisibility(!isEnabled);
  _reconnectButton->SetActive(isEnabled);
}

void DuplicateSessionPopup::OnDisable() {
  Popup::OnDisable();
  KelvoLogger::Info("[ReconnectPopup] Popup disabled");
}

}  // namespace Kelvo::Lumora::App
