/*
 * Fills the main scene's scope with the profile's server commands, tasks, controllers, analytics
 * and tutorial, and gives the main menu its entry for the profile. The menu reaches the entry
 * through `IMainMenuEntry`, and the entry passes the call on to one of two popup controllers.
 */
#include "meta/profile/profile_installer.h"

#include "analytics/player_profile_analytics.h"
#include "engine/runtime/scope.h"
#include "engine/scene/node.h"
#include "meta/profile/controller/player_profile_popup_controller.h"
#include "meta/profile/controller/player_setup_profile_controller.h"
#include "meta/profile/network/profile_tasks.h"
#include "meta/profile/network/profile_web_commands.h"
#include "meta/profile/tutorial/profile_avatar_tutorial_main_controller.h"

namespace Kelvo::Lumora::Profile {
namespace {

// A player without a profile yet sets one up; the others see theirs.
class ProfileMenuEntry final : public Object, public MainScene::IMainMenuEntry {
 public:
  MainScene::MenuEntry Entry() const override { return MainScene::MenuEntry::Profile; }
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override {
    // Asked at each opening, so the entry turns to the profile popup as soon as the setup
    // controller no longer wants its own. Just one of the two branches moves `onShown` away, since
    // the first returns.
    if (_setup->ShouldShowPopup()) return _setup->ShowInternalFromMenu(std::move(onShown));
    return _profile->ShowInternalFromMenu(std::move(onShown));
  }

 private:
  Inject<IPlayerSetupProfileController> _setup{this};
  Inject<IPlayerProfilePopupController> _profile{this};
};

}  // namespace

void InstallProfile(Scope& main, Node& parent) {
  main.Bind<ProfileUpdateWebCommand>();
  main.Bind<ChangeNameCommand>();
  main.Bind<ChangeAvatarWebCommand>();
  main.Bind<GetShopBundlesWebCommand>();
  main.Bind<UnlockAvatarBundleWebCommand>();
  main.Bind<ProfileUpdateTask>();
  main.Bind<ChangeNameTask>();
  main.Bind<ChangeAvatarTask>();
  // The avatar offer sells bundles through them too.
  main.Bind<GetShopBundlesTask, IGetShopBundlesTask>();
  main.Bind<UnlockAvatarBundleTask, IUnlockAvatarBundleTask>();

  main.Bind<Analytics::PlayerProfileAnalytics, Analytics::IPlayerProfileAnalytics>();
  main.Bind<PlayerSetupProfileController, IPlayerSetupProfileController>().Export();
  main.Bind<PlayerProfilePopupController, IPlayerProfilePopupController>().Export();
  // Bound under `ILevelLifecycle` too, the interface that declares `OnLevelCompleted`, where the
  // controller counts wins.
  main.Bind<ProfileAvatarTutorialMainController, IProfileAvatarTutorialMainController, Game::ILevelLifecycle>();
  // The node is handed to the helper's constructor, which passes it to its base as the parent.
  main.Bind<ProfileAvatarTutorialHelper>(Ref(&parent));
  main.Bind<ProfileMenuEntry, MainScene::IMainMenuEntry>();
}

}  // namespace Kelvo::Lumora::Profile
