#pragma once

#include "meta/main_scene/menu/main_menu_view.h"

namespace Kelvo::Lumora::MainScene {

// Makes the side menu when it is first opened, and keeps it.
class MainMenuParentView final : public Component {
 public:
  // Nothing if its template cannot be had; the next call tries again.
  Task<Ref<MainMenuView>> GetMainMenuView();

 private:
  Ref<MainMenuView> _mainMenuView;
};

}  // namespace Kelvo::Lumora::MainScene
