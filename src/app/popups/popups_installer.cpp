/*
 * Binds the popup controllers, and a few models they use, in three scopes: root, main and level.
 * Most are bound to an interface, which is what callers ask for. Only the main scope's bindings
 * are exported.
 */
#include "app/popups/popups_installer.h"

#include "app/popups/i_popup_controllers.h"
#include "app/popups/level/blocker_failed_popup.h"
#include "app/popups/level/game_exit_confirmation_popup.h"
#include "app/popups/level/insufficient_booster_popup.h"
#include "app/popups/level/level_retry_popup.h"
#include "app/popups/level/level_stakes.h"
#include "app/popups/level/new_blocker_tutorial_popup.h"
#include "app/popups/level/play_on_popup.h"
#include "app/popups/lives/get_lives_popup_controller.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "app/popups/messages/store_popups.h"
#include "app/popups/settings/settings_controller.h"
#include "app/popups/town/town_popups.h"
#include "engine/runtime/scope.h"
#include "ui/audio/user_local_settings_view_model.h"

namespace Kelvo::Lumora::Popups {

void InstallRootPopups(Scope& scope) {
  scope.Bind<UserLocalSettingsViewModel>();
  scope.Bind<LegalModel>();
  scope.Bind<SettingsController, ISettingsController>().Eager();
  // Bound under both types, as BadNetworkPopupController injects the class itself and not the
  // interface.
  scope.Bind<GenericTextPopupController, IGenericTextPopupController>();
  scope.Bind<BadNetworkPopupController, IBadNetworkPopupController>();
  scope.Bind<ForceUpdatePopupController, IForceUpdateController>();
  // Has no interface because nothing needs to call it: it acts through the subscriptions that
  // begin in its Initialize.
  scope.Bind<StoreReviewPopupController>();
}

void InstallMainPopups(Scope& scope) {
  scope.Bind<GetLivesPopupController, IGetLivesPopupController>().Export();
  scope.Bind<GetHammersPopupController, IGetHammersPopupController>().Export();
  scope.Bind<StarsPopupController, IStartsPopupController>().Export();
  scope.Bind<NewBlockerTutorialPopupController, INewBlockerTutorialPopupController>().Export();
  scope.Bind<TutorialRetryPopupController, ITutorialRetryPopupController>().Export();
}

// Nothing here is exported, so these bindings are for the level scope's own use.
void InstallLevelPopups(Scope& scope) {
  scope.Bind<LevelStakes>();
  scope.Bind<PlayOnPopupController, IPlayOnPopupController>();
  // Bound as the main scene's exit listener and not under a popup interface: the request to leave
  // a level reaches it that way.
  scope.Bind<GameExitConfirmationPopupController, MainScene::IGameExitListener>();
  scope.Bind<LevelRetryPopupController, ILevelRetryPopupController>();
  scope.Bind<BlockerFailedPopupController, IBlockerFailedPopupController>();
  scope.Bind<InsufficientBoosterPopupController, IInsufficientBoosterPopupController>();
}

}  // namespace Kelvo::Lumora::Popups
