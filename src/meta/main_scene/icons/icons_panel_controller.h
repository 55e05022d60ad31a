/*
 * Declares the controller that moves all the town's surroundings at once; it holds no state beyond
 * its two injected controllers, and finds the features' parts through the scope.
 */
#pragma once

#include "meta/main_scene/i_icons_panel_controller.h"

namespace Kelvo::Lumora::MainScene {

class IFooterIconsController;
class IMainIconController;

class IconsPanelController final : public Object, public IIconsPanelController {
 public:
  Task<> ShowAllIconsTask(float duration) override;
  Task<> HideAllIconsTask(float duration) override;

 private:
  Inject<IMainIconController> _iconController{this};
  Inject<IFooterIconsController> _footerIconsController{this};
};

}  // namespace Kelvo::Lumora::MainScene
