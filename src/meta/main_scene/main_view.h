#pragma once

#include "ui/panels/panel_manager.h"
#include "ui/panels/scene_transition_view.h"
#include "ui/views/view_behaviour.h"

namespace Kelvo::Lumora {
namespace Popups {
class UserLocalSettingsViewModel;
}
namespace Services {
class IHaptic;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

// The main scene as the panel framework sees it.
class MainView final : public Ui::ViewBehaviour, public Ui::IMainScene, public IInitializable {
 public:
  void Initialize() override;
  // The header and the icons stay unseen until the first panel shows.
  void EnableCanvases() override { _overlayCanvas->SetVisible(true); }
  Task<> ShowSceneTransition(std::function<void()> onTransition) override {
    return _sceneTransitionView->Play(std::move(onTransition));
  }

 private:
  Inject<Ui::PanelManager> _panelManager{this};
  Inject<Popups::UserLocalSettingsViewModel> _localSettings{this};
  Inject<Services::IHaptic> _haptic{this};
  Child<Node> _overlayCanvas{this, "OverlayCanvas"};
  Child<Ui::SceneTransitionView> _sceneTransitionView{this, "SceneTransition"};
};

}  // namespace Kelvo::Lumora::MainScene
