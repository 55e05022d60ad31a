#include "meta/main_scene/icons/main_icon_controller.h"

#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Lumora::MainScene {

void MainIconController::Initialize() {
  _panelManager->OnPanelChanged.Subscribe(this, &MainIconController::UpdateIcons);
}

Task<Ref<IconViewBase>> MainIconController::InstantiateIconView(std::string assetKey, CancellationToken token) {
  co_await NextFrame();
  if (token.IsCancelled()) co_return nullptr;
  co_return Instantiate<IconViewBase>(*this, assetKey, _view->GetNode());
}

void MainIconController::UpdateIcons() { _view->UpdateIconPositions(_panelManager->GetCurrentPanelName()); }

Task<> MainIconController::UpdateAndShow(float duration, Ease ease) {
  KelvoLogger::Info("[MainIconController] UpdateAndShow {}", _panelManager->GetCurrentPanelName());
  UpdateIcons();
  _iconScoreAnimationManager->CalculateDurations();
  return _view->Show(duration, ease);
}

}  // namespace Kelvo::Lumora::MainScene
