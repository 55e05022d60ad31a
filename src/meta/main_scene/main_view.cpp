/*
 * Hands the scene to the panel manager and brings the haptic service into line with the player's
 * stored vibration setting when the view is initialized.
 */
#include "meta/main_scene/main_view.h"

#include "engine/scene/templates.h"
#include "platform/i_haptic.h"
#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::MainScene {

namespace {

const ViewRegistration<MainView> Registration;

}  // namespace

void MainView::Initialize() {
  _panelManager->SetMainSceneManager(*this);
  if (_localSettings->VibrationEnabled()) {
    _haptic->Enable();
  } else {
    _haptic->Disable();
  }
}

}  // namespace Kelvo::Lumora::MainScene
