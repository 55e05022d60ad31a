/*
 * Connects the event icons to the panels: each panel change lays the icons out again for the new
 * panel, and `UpdateAndShow` does so before it slides the columns in.
 */
#include "meta/main_scene/icons/main_icon_controller.h"

#include "foundation/log/kelvo_logger.h"
#include "meta/main_scene/i_icon_score_animation_manager.h"
#include "ui/assets/remote_assets.h"
#include "ui/panels/panel_manager.h"

namespace Kelvo::Lumora::MainScene {

void MainIconController::Initialize() {
  _panelManager->OnPanelChanged.Subscribe(this, &MainIconController::UpdateIcons);
}

Task<Ref<IconViewBase>> MainIconController::InstantiateIconView(std::string assetKey, CancellationToken token) {
  // An icon takes at least a frame, downloaded or not, so that its event meets one behaviour.
  co_await NextFrame();
  // A request cancelled during that frame ends with null, and no icon is made.
  if (token.IsCancelled()) co_return nullptr;
  co_return co_await Services::InstantiateComponent<IconViewBase>(*this, std::move(assetKey), &_view->GetNode(), token);
}

void MainIconController::UpdateIcons() { _view->UpdateIconPositions(_panelManager->GetCurrentPanelName()); }

Task<> MainIconController::UpdateAndShow(float duration, Ease ease) {
  KelvoLogger::Info("[MainIconController] UpdateAndShow {}", _panelManager->GetCurrentPanelName());
  // Laid out before the slide, while columns that were away still count as hidden, so their icons
  // get no delay from slot to slot.
  UpdateIcons();
  _iconScoreAnimationManager->CalculateDurations();
  return _view->Show(duration, ease);
}

}  // namespace Kelvo::Lumora::MainScene
