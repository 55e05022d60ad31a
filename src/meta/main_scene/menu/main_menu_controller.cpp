/*
 * Runs the menu as one turn of the action queue. EnqueueMenu queues a task that shows the view and
 * then waits for its dismissal, so the turn lasts until the view resolves that dismissal. A close
 * click resolves it inside the view, while an entry click goes through ProcessOnClickTask, which
 * takes the panel away, runs the chosen action and resolves it afterwards. The flag
 * _isMenuItemsInteractable lets one such action run at a time.
 */
#include "meta/main_scene/menu/main_menu_controller.h"

#include "analytics/i_popup_analytics.h"
#include "app/popups/i_popup_controllers.h"
#include "app/services/social/facebook_model.h"
#include "app/services/social/i_facebook_controller.h"
#include "app/shop/i_shop_controller.h"
#include "engine/runtime/scope.h"
#include "engine/text/glyph_predrawer.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/popups/i_bad_network_popup_controller.h"
#include "kit/popups/queue_contexts.h"
#include "meta/main_scene/i_loading_view_controller.h"
#include "meta/profile/i_avatar_controller.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/audio/i_main_audio_controller.h"

namespace Kelvo::Lumora::MainScene {

namespace {

void LogSubItem(std::string_view item) { KelvoLogger::Info("[MainMenuController] On {} Clicked", item); }

// The menu's words, which its first frame shows together: in Japanese more new characters than a frame can draw.
const std::vector<std::string> MenuTerms{"Menu/title",       "Menu/profile", "Menu/friends",
                                         "Menu/leaderboard", "Menu/cards",   "Menu/shop",
                                         "Menu/settings",    "Menu/connect", "Menu/get_coins"};

class MenuShowTask final : public QueueTask {
  Task<> Execute() override {
    KelvoLogger::Info("[MenuShowTask] Execute");
    co_await _menu->ShowMenu();
    // The awaiter is asked for only after ShowMenu, because the view's Show replaces its
    // completion. One taken earlier would belong to the former dismissal.
    co_await _menu->GetViewDismissAwaiter();
    Complete();
    KelvoLogger::Info("[MenuShowTask] Complete");
  }

  Inject<IMainMenuController> _menu{this};
};

}  // namespace

void MainMenuController::Initialize() {
  _avatarController->OnAvatarModelUpdated.Subscribe(this, &MainMenuController::SetAvatar);
  _glyphs->DrawAheadTerms(MenuTerms);
}

void MainMenuController::EnqueueMenu() {
  // A request made while the menu is still queued or open is dropped. Once that task has
  // completed, the next request makes a new one.
  if (_menuShowTask && !_menuShowTask->IsCompleted()) return;
  _menuShowTask = Make<MenuShowTask>();
  KelvoLogger::Info("[MainMenuController] EnqueueMenu");
  _queue->Enqueue(App::PebblemoorQueueItemType::Menu, _menuShowTask);
}

Task<> MainMenuController::ShowMenu() {
  _isMenuItemsInteractable = true;
  KelvoLogger::Info("[MainMenuController] ShowMenu");
  {
    _loading->Show();
    // The overlay is hidden on leaving this block, also when loading the view throws, and before
    // the menu's entrance starts.
    const Finally hideLoading([this] { _loading->Hide(); });
    // The view is adopted only once, so its events are not subscribed again on later openings. A
    // failed load leaves _view null, and the next ShowMenu asks again.
    if (!_view) Adopt(co_await _parentView->GetMainMenuView());
    SetAvatar();
  }
  if (!_view) co_return;
  _popupAnalytics->LogMenuOpen();
  _view->ShowConnection(_fbController->GetFacebookConnectionState(), _fbModel->previewConnectRewards);
  _audio->PlayMenuOpen();
  co_await _view->Show();
  KelvoLogger::Info("[MainMenuController] ShowMenu END");
}

void MainMenuController::Adopt(Ref<MainMenuView> view) {
  _view = std::move(view);
  if (!_view) return;
  _view->EntryClicked.Subscribe(this, &MainMenuController::OnEntryClicked);
  _view->HideAnimationStarted.Subscribe(this, [this] { _audio->PlayMenuHide(); });
  _view->DismissClicked.Subscribe(this, [this] {
    LogSubItem("dismiss");
    _audio->PlayButtonClick();
  });
}

void MainMenuController::SetAvatar() {
  // Avatar updates are subscribed to in Initialize and can come before there is a view. ShowMenu
  // calls this method again, so nothing is lost by returning here.
  if (!_view) return;
  _view->SetAvatar({_avatarModel->PlayerAvatarId(), _avatarModel->PlayerAvatarBundleId(), _fbModel->pictureUrl},
                   *_pictureProvider);
}

void MainMenuController::OnEntryClicked(MenuEntry entry) {
  // Offline, these two entries never reach ProcessOnClickTask. Hide resolves the dismissal itself,
  // which ends the menu's turn.
  if ((entry == MenuEntry::Leaderboard || entry == MenuEntry::Shop) && !_networkChecker->IsConnected()) {
    // The popup waits at the front of the queue until the menu has gone.
    _badNetworkPopup->ShowNoNetwork(/*isInternal=*/false).RunSilent();
    return _view->Hide().RunSilent();
  }
  switch (entry) {
    case MenuEntry::Profile:
      OnDidProfileButtonClicked.Raise();
      LogSubItem("profile");
      return ProcessOnClickTask("profile", &MainMenuController::OpenProfile).RunSilent();
    case MenuEntry::Friends:
      _popupAnalytics->LogMenuClick("friends");
      return LogSubItem("friends");
    case MenuEntry::Leaderboard:
      LogSubItem("leaderboard");
      return ProcessOnClickTask("leaderboard", &MainMenuController::OpenLeaderboard).RunSilent();
    case MenuEntry::CardCollection:
      return ProcessOnClickTask("cards", &MainMenuController::OpenCardCollection).RunSilent();
    case MenuEntry::Shop:
      LogSubItem("shop");
      return ProcessOnClickTask("shop", &MainMenuController::OpenShop).RunSilent();
    case MenuEntry::Settings:
      LogSubItem("settings");
      return ProcessOnClickTask("settings", &MainMenuController::OpenSettings).RunSilent();
    case MenuEntry::Connect:
      LogSubItem("FbConnect");
      return ProcessOnClickTask("fb_connect", &MainMenuController::Connect).RunSilent();
  }
}

Task<> MainMenuController::ProcessOnClickTask(std::string buttonClick, Action action) {
  // The flag is read and cleared in one step. If the shop is clicked while the profile action
  // runs, it finds false and leaves before endTurn exists, so it cannot end the profile's turn
  // early.
  if (!std::exchange(_isMenuItemsInteractable, false)) co_return;
  // Also after a failure, or the queue would never go on.
  const Finally endTurn([this] {
    // The controller may have gone while the action was awaited, and its members must not be
    // touched then.
    if (!IsAlive()) return;
    _loading->Hide();
    _isMenuItemsInteractable = true;
    // Resolves the dismissal that MenuShowTask waits for, which lets the queue go on.
    _view->CompleteDismissTask();
  });
  _loading->Show();
  _audio->PlayButtonClick();
  // PlayHideAnimation and not Hide, since Hide would resolve the dismissal before the action has
  // run.
  co_await _view->PlayHideAnimation();
  _popupAnalytics->LogMenuClick(buttonClick);
  co_await (this->*action)();
}

Task<> MainMenuController::OpenProfile() { return OpenEntry(MenuEntry::Profile); }

Task<> MainMenuController::OpenLeaderboard() { return OpenEntry(MenuEntry::Leaderboard); }

Task<> MainMenuController::OpenCardCollection() {
  LogSubItem("cards");
  return OpenEntry(MenuEntry::CardCollection);
}

// The first feature registered for the entry wins. With none, the task is already complete and
// ProcessOnClickTask ends the turn at once.
Task<> MainMenuController::OpenEntry(MenuEntry entry) {
  for (const Ref<IMainMenuEntry>& feature : GetScope().ResolveAll<IMainMenuEntry>()) {
    if (feature->Entry() == entry) return ShowMenuItem(*feature);
  }
  return Completed();
}

Task<> MainMenuController::OpenShop() { return ShowMenuItem(*_shop); }

Task<> MainMenuController::OpenSettings() { return ShowMenuItem(*_settings); }

Task<> MainMenuController::Connect() {
  // LinkFb is given no callback for hiding the overlay, unlike the items in ShowMenuItem, so it is
  // hidden beforehand.
  _loading->Hide();
  return _fbController->LinkFb(Services::FacebookLinkLocation::Menu);
}

Task<> MainMenuController::ShowMenuItem(IMainMenuItem& menuItem) {
  // The item decides when the overlay goes. The reference is weak, so a call after the overlay's
  // end does nothing.
  return menuItem.ShowInternalFromMenu([loading = Weak<ILoadingViewController>(_loading.Get())] {
    if (loading) loading->Hide();
  });
}

}  // namespace Kelvo::Lumora::MainScene
