/*
 * Binds the popup controllers for the root and the main scope, so that other code can ask for them
 * by interface. The main scope's bindings are exported, the root's are not.
 */
#include "app/popups/popup_controllers.h"

#include "app/popups/lives/get_lives_popup_controller.h"
#include "app/popups/messages/generic_text_popup_controller.h"
#include "app/popups/messages/store_popups.h"
#include "app/popups/settings/settings_controller.h"
#include "app/popups/town/town_popups.h"
#include "app/popups/user_local_settings_view_model.h"
#include "engine/runtime/scope.h"

namespace Kelvo::Lumora::Popups {

void InstallRootPopups(Scope& scope) {
  scope.Bind<UserLocalSettingsViewModel>();
  scope.Bind<LegalModel>();
  // Its Initialize has the glyphs of the first settings page drawn ahead, which helps only if it
  // happens before the settings are first opened.
  scope.Bind<SettingsController, ISettingsController>().Eager();
  scope.Bind<GenericTextPopupController>();
  scope.Bind<BadNetworkPopupController, IBadNetworkPopupController>();
  scope.Bind<ForceUpdatePopupController, IForceUpdateController>();
  scope.Bind<StoreReviewPopupController>();
}

void InstallMainPopups(Scope& scope) {
  scope.Bind<GetLivesPopupController, IGetLivesPopupController>().Export();
  scope.Bind<GetHammersPopupController, IGetHammersPopupController>().Export();
  scope.Bind<StarsPopupController, IStartsPopupController>().Export();
}

}  // namespace Kelvo::Lumora::Popups
