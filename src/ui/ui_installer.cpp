/*
 * Binds the panel, scene and swipe services in the scope it is given, which therefore has to be
 * the one that outlives the single scenes.
 */
#include "ui/ui_installer.h"

#include "engine/runtime/scope.h"
#include "ui/panels/gesture_swipe_manager.h"
#include "ui/panels/panel_manager.h"
#include "ui/panels/panel_settings.h"
#include "ui/panels/scene_loader.h"
#include "ui/panels/scene_manager.h"
#include "ui/views/screen_fitting.h"

namespace Kelvo::Lumora::Ui {

void InstallPanelFramework(Scope& scope) {
  scope.Bind<ScreenMetrics>();
  scope.Bind<PanelSettings>();
  scope.Bind<SceneLoader>();
  scope.Bind<PanelManager>();
  scope.Bind<SceneManager>();
  // Bound with its interface `ISwipeManager` named too.
  scope.Bind<GestureSwipeManager, ISwipeManager>();
}

}  // namespace Kelvo::Lumora::Ui
