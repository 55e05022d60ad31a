#include "meta/main_scene/main_view.h"

#include "app/popups/user_local_settings_view_model.h"
#include "app/services/device/i_haptic.h"
#include "engine/scene/templates.h"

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
