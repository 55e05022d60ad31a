#include "devtools/developer_panels_installer.h"

#include "devtools/car_race_cheat_command.h"
#include "devtools/developer_panel_controller.h"
#include "devtools/journey_cheats.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Devtools {

void InstallDeveloperPanels(Scope& main, Node& parent) {
  Node* overlay = parent.Find("OverlayCanvas");
  main.Bind<DeveloperPanelController, DeveloperPanelController, MainScene::IIconsPanelPart, Game::ILevelLifecycle>(
      Ref(overlay ? overlay : &parent));
  main.Bind<JourneyCheats>().Export();
  main.Bind<CarRaceCheatCommand>();
}

void InstallJourneyCheatPanel(Scope& journey, Node& scene) {
  journey.Bind<JourneyCheatPanelController>(Ref(&scene)).Eager();
}

}  // namespace Kelvo::Lumora::Devtools
