/*
 * Registers the duel's objects in two scopes: what serves the icon, the popup and the start of a
 * match in the main scene's, and the prize ledger in the root's.
 */
#include "meta/duel/duel_installer.h"

#include "engine/runtime/scope.h"
#include "meta/duel/controller/duel_icon_controller.h"
#include "meta/duel/controller/duel_main_controller.h"
#include "meta/duel/controller/duel_popup_controller.h"
#include "meta/duel/controller/duel_transition_controller.h"
#include "meta/duel/duel_prize_ledger.h"
#include "meta/duel/network/duel_commands.h"
#include "meta/duel/network/duel_event_receiver.h"

namespace Kelvo::Lumora::Duel {

void InstallDuel(Scope& main, Node& parent) {
  main.Bind<DuelEventReceiver, LiveEvents::ILiveEventReceiver>();
  main.Bind<DuelNetworkController, LiveEvents::IEventNetworkController>();
  main.Bind<InstantDuelReadyWebCommand>();
  main.Bind<InstantDuelReadyRemoteTask>();
  main.Bind<DuelMatchmakingCountdownService>();
  main.Bind<DuelMatchmakingTask>();
  main.Bind<InitDuelTask>();
  main.Bind<DuelReadyTask>();
  main.Bind<OpenDuelTask>();
  main.Bind<DuelExitTask>().Export();
  main.Bind<DuelIconController>().Eager();
  main.Bind<DuelPopupController>();
  // The node is passed by hand because the constructor takes it, while the match and the picture
  // provider are injected.
  main.Bind<DuelTransitionController>(Ref<Node>(&parent));
  main.Bind<DuelMainController, IDuelMainController, LiveEvents::IEventIntro>().Export();
}

// Eager because the ledger subscribes to the player's sync in its constructor: made later, it
// could miss a sync and keep paid wins that belong to the replaced record.
void InstallDuelRoot(Scope& root) { root.Bind<DuelPrizeLedger>().Eager(); }

}  // namespace Kelvo::Lumora::Duel
