#include "meta/main_scene/icons/icons_panel_controller.h"

#include "meta/ladybug/i_lady_bug_progress_controller.h"
#include "meta/main_scene/i_footer_icons_controller.h"
#include "meta/main_scene/i_main_icon_controller.h"

namespace Kelvo::Lumora::MainScene {

Task<> IconsPanelController::ShowAllIconsTask(float duration) {
  return WhenAll({_iconController->UpdateAndShow(duration, Ease::OutBack),
                  _footerIconsController->Show(duration, Ease::OutBack), _ladyBugProgressController->Show(duration)});
}

Task<> IconsPanelController::HideAllIconsTask(float duration) {
  return WhenAll({_iconController->Hide(duration, Ease::InBack), _footerIconsController->Hide(duration, Ease::InBack),
                  _ladyBugProgressController->Hide(duration)});
}

}  // namespace Kelvo::Lumora::MainScene
