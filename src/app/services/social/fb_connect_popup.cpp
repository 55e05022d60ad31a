/*
 * Wires the two buttons: connecting just raises an event and leaves the popup to its listener,
 * while closing dismisses it.
 */
#include "app/services/social/fb_connect_popup.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Services {

namespace {

const ViewRegistration<FbConnectPopup> Registration;

}  // namespace

void FbConnectPopup::OnAwake() {
  OnTap(*_connectButton, [this] { ConnectClicked.Raise(); });
  OnTap(*_dismissButton, [this] { Dismiss().RunSilent(); });
}

}  // namespace Kelvo::Lumora::Services
