#include "meta/profile/profile_installer.h"

#include "engine/runtime/scope.h"
#include "meta/profile/i_player_profile_popup_controller.h"
#include "meta/profile/i_player_setup_profile_controller.h"

namespace Kelvo::Lumora::Profile {
namespace {

// A player without a profile yet sets one up; the others see theirs.
class ProfileMenuEntry final : public Object, public MainScene::IMainMenuEntry {
 public:
  MainScene::MenuEntry Entry() const override { return MainScene::MenuEntry::Profile; }
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override {
    if (_setup->ShouldShowPopup()) return _setup->ShowInternalFromMenu(std::move(onShown));
    return _profile->ShowInternalFromMenu(std::move(onShown));
  }

 private:
  Inject<IPlayerSetupProfileController> _setup{this};
  Inject<IPlayerProfilePopupController> _profile{this};
};

}  // namespace

void InstallProfile(Scope& main) { main.Bind<ProfileMenuEntry, MainScene::IMainMenuEntry>(); }

}  // namespace Kelvo::Lumora::Profile
