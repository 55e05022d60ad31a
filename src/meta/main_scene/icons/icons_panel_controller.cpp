/*
 * Slides the event icons, the footer and the features' own parts in or out together. Each method
 * starts all the slides before it waits, so they run side by side, and its task ends with the last
 * of them.
 */
#include "meta/main_scene/icons/icons_panel_controller.h"

#include "engine/runtime/scope.h"
#include "kit/icons/i_main_icon_controller.h"
#include "meta/main_scene/i_footer_icons_controller.h"

namespace Kelvo::Lumora::MainScene {

Task<> IconsPanelController::ShowAllIconsTask(float duration) {
  std::vector<Task<>> slides{_iconController->UpdateAndShow(duration, Ease::OutBack),
                             _footerIconsController->Show(duration, Ease::OutBack)};
  // Looked up at each call, not kept. A part gets the duration but no ease, and so picks its own.
  for (const Ref<IIconsPanelPart>& part : GetScope().ResolveAll<IIconsPanelPart>())
    slides.push_back(part->Show(duration));
  return WhenAll(std::move(slides));
}

Task<> IconsPanelController::HideAllIconsTask(float duration) {
  std::vector<Task<>> slides{_iconController->Hide(duration, Ease::InBack),
                             _footerIconsController->Hide(duration, Ease::InBack)};
  for (const Ref<IIconsPanelPart>& part : GetScope().ResolveAll<IIconsPanelPart>())
    slides.push_back(part->Hide(duration));
  return WhenAll(std::move(slides));
}

}  // namespace Kelvo::Lumora::MainScene
