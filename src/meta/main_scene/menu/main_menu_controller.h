#pragma once

#include <functional>
#include <string>

#include "foundation/net/i_network_checker.h"
#include "foundation/queue/i_queue_controller.h"
#include "meta/main_scene/i_main_menu_controller.h"
#include "meta/main_scene/menu/main_menu_parent_view.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
}
namespace Kelvo::Lumora {
namespace Analytics {
class IPopupAnalytics;
}
namespace Popups {
class IBadNetworkPopupController;
class ISettingsController;
}  // namespace Popups
namespace Profile {
class AvatarModel;
class IAvatarController;
}  // namespace Profile
namespace Services {
class FacebookModel;
class IFacebookController;
}  // namespace Services
namespace Shop {
class IShopController;
}
namespace Ui {
class IMainAudioController;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::MainScene {

class ILoadingViewController;
class IMainMenuItem;

// The menu is one item of the action queue, and so is whatever the player opens from it.
class MainMenuController final : public Object, public IMainMenuController, public IInitializable {
 public:
  void Initialize() override;

  void EnqueueMenu() override;
  Task<> ShowMenu() override;
  Task<> GetViewDismissAwaiter() override { return _view ? _view->GetDismissAwaiter() : Task<>(); }
  void HighlightProfileButton() override { _view->HighlightProfileButton(); }
  void RemoveHighlightOnProfileButton() override { _view->RemoveHighlightOnProfileButton(); }

 private:
  using Action = Task<> (MainMenuController::*)();

  void Adopt(Ref<MainMenuView> view);
  void SetAvatar();
  void OnEntryClicked(MenuEntry entry);
  // Hides the menu, runs the action and ends the menu's turn in the queue. Ignored while another action runs.
  Task<> ProcessOnClickTask(std::string buttonClick, Action action);
  Task<> OpenProfile();
  Task<> OpenLeaderboard();
  Task<> OpenCardCollection();
  // The feature that has taken the row, if any.
  Task<> OpenEntry(MenuEntry entry);
  Task<> OpenShop();
  Task<> OpenSettings();
  Task<> Connect();
  Task<> ShowMenuItem(IMainMenuItem& menuItem);

  Inject<MainMenuParentView> _parentView{this};
  Inject<ILoadingViewController> _loading{this};
  Inject<IQueueController> _queue{this};
  Inject<INetworkChecker> _networkChecker{this};
  Inject<Ui::IMainAudioController> _audio{this};
  Inject<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Inject<Profile::IAvatarController> _avatarController{this};
  Inject<Profile::AvatarModel> _avatarModel{this};
  Inject<Services::FacebookModel> _fbModel{this};
  Inject<Analytics::IPopupAnalytics> _popupAnalytics{this};
  Inject<Engine::GlyphPredrawer> _glyphs{this};
  Lazy<Services::IFacebookController> _fbController{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetworkPopup{this};
  Lazy<Popups::ISettingsController> _settings{this};
  Lazy<Shop::IShopController> _shop{this};
  Ref<MainMenuView> _view;
  Ref<QueueTask> _menuShowTask;
  bool _isMenuItemsInteractable = false;
};

}  // namespace Kelvo::Lumora::MainScene
