/*
 * The cached reference doubles as the loaded flag: while it is null a call awaits the template,
 * and otherwise it returns without loading.
 */
#include "meta/main_scene/menu/main_menu_parent_view.h"

#include "ui/assets/remote_assets.h"

namespace Kelvo::Lumora::MainScene {

namespace {

const ViewRegistration<MainMenuParentView> Registration;

}  // namespace

Task<Ref<MainMenuView>> MainMenuParentView::GetMainMenuView() {
  if (!_mainMenuView) {
    _mainMenuView = co_await Services::InstantiateComponent<MainMenuView>(*this, "MainMenuView", &GetNode());
  }
  co_return _mainMenuView;
}

}  // namespace Kelvo::Lumora::MainScene
