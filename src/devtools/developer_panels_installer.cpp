/*
 * Binds the testers' objects into two scopes: the town's panel and the cheats behind it into the
 * main one, the journey's panel into that scene's own. JourneyCheats goes into the main scope
 * although the journey's controller uses it, because its work goes on after that scene has closed.
 */
#include "devtools/developer_panels_installer.h"

#include "devtools/car_race_cheat_command.h"
#include "devtools/card_pack_debugger.h"
#include "devtools/card_reward_debugger.h"
#include "devtools/chest_animation_debugger.h"
#include "devtools/developer_panel_controller.h"
#include "devtools/journey_cheats.h"
#include "devtools/leaderboard_cheat_panel.h"
#include "devtools/league_cheat_command.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Devtools {

void InstallDeveloperPanels(Scope& main, Node& parent) {
  // Without an overlay canvas the button is put under `parent` itself.
  Node* overlay = parent.Find("OverlayCanvas");
  main.Bind<DeveloperPanelController, DeveloperPanelController, MainScene::IIconsPanelPart, Game::ILevelLifecycle>(
      Ref(overlay ? overlay : &parent));
  main.Bind<JourneyCheats>().Export();
  main.Bind<CarRaceCheatCommand>();
  main.Bind<CheatLeagueFillRequestCommand>();
  main.Bind<LeaderboardCheatFillCommand>();
  main.Bind<LeaderboardCheatPanel>().Export();
  main.Bind<CardPackDebugger>().Export();
  main.Bind<CardRewardDebugger>();
  main.Bind<ChestAnimationDebugger>().Export();
}

void InstallJourneyCheatPanel(Scope& journey, Node& scene) {
  journey.Bind<JourneyCheatPanelController>(Ref(&scene)).Eager();
}

}  // namespace Kelvo::Lumora::Devtools
