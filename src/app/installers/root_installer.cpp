/*
 * Assembles the meta-game for the scene "Root" by running the installer of each area over one
 * scope. The code ends in a static registration object, through which the engine gets to know the
 * installer, as nothing here calls it directly. The process scope has to be filled first, because
 * the web commands resolve the server's host while they are being bound.
 */
#include "analytics/analytics_installer.h"
#include "app/installers/player_installer.h"
#include "app/installers/services_installer.h"
#include "app/installers/startup_installer.h"
#include "app/installers/web_installer.h"
#include "app/popups/i_popup_controllers.h"
#include "app/popups/popups_installer.h"
#include "app/queue_tasks/action_queue_installer.h"
#include "app/shop/shop_installer.h"
#include "engine/runtime/scope.h"
#include "engine/scene/scene.h"
#include "engine/scene/templates.h"
#include "kit/popups/queue_contexts.h"
#include "meta/cards/cards_installer.h"
#include "meta/duel/duel_installer.h"
#include "meta/offers/offers_installer.h"
#include "meta/profile/i_avatar_controller.h"
#include "tutorials/tutorials_installer.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::App {

// Fills the scope of the scene "Root": the services of the meta-game, which a soft restart builds afresh.
class RootInstaller final : public SceneInstaller {
 public:
  // InstallWebCommands is not a pure list of bindings: it resolves RemoteHost on the spot, which
  // InstallWebServices has put into the process scope. A root scope that cannot reach that binding
  // fails here and not at the first request.
  void InstallBindings(Scope& root) override {
    root.Bind<Ui::ViewHierarchyManager>();
    InstallActionQueue(root);
    InstallPlayer(root);
    InstallStartup(root);
    InstallWebCommands(root);
    InstallServices(root);
    Shop::InstallPurchases(root);
    Popups::InstallRootPopups(root);
    Analytics::InstallAnalytics(root);
    Tutorials::InstallTutorials(root);
    Profile::InstallAvatars(root);
    Cards::InstallCardsRoot(root);
    Duel::InstallDuelRoot(root);
    Offers::InstallOfferKinds(root);
  }
};

namespace {

const ViewRegistration<RootInstaller> Registration;

}  // namespace

}  // namespace Kelvo::Lumora::App
