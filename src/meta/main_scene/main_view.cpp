#include "meta/main_scene/main_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::MainScene {

namespace {

const ViewRegistration<MainView> Registration;

}  // namespace

void MainView::Initialize() { _panelManager->SetMainSceneManager(*this); }

}  // namespace Kelvo::Lumora::MainScene
