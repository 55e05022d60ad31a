#include "devtools/developer_panels_installer.h"

#include "devtools/developer_panel_controller.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Devtools {

void InstallDeveloperPanels(Scope& main, Node& parent) {
  Node* overlay = parent.Find("OverlayCanvas");
  main.Bind<DeveloperPanelController>(Ref(overlay ? overlay : &parent));
}

}  // namespace Kelvo::Lumora::Devtools
