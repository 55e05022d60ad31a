/*
 * Joins three roles in one object: start-up work, the callbacks of the popup, and the showing
 * itself with its hooks for the tutorial. The popup, the awaiters and the chosen avatar and name
 * belong to one showing, while the pending flags, the last visited bundle and the asset check
 * carry over to the next. A selection stays in this object until dismissal moves it to the
 * player's data. Most collaborators are just forward-declared here, so code that calls their
 * members needs their own headers.
 */
#pragma once

#include <optional>
#include <string>

#include "foundation/net/i_network_checker.h"
#include "meta/profile/i_player_profile_popup_controller.h"
#include "meta/profile/view/player_profile_popup.h"

namespace Kelvo::Engine {
class GlyphPredrawer;
class Terms;
}  // namespace Kelvo::Engine
namespace Kelvo::Lumora {
namespace Analytics {
class IPlayerProfileAnalytics;
}
namespace App {
class PopupTask;
}
namespace MainScene {
class IGameHeaderController;
}
namespace Player {
class IPlayerSyncController;
class PlayerModel;
}  // namespace Player
namespace Popups {
class IBadNetworkPopupController;
}
namespace Services {
class AdWatchTask;
class IAdMonetizationController;
struct KelvoAdInfo;
}  // namespace Services
namespace Shop {
class IPMPurchaseController;
class IPurchaseItemFetcher;
class IShopController;
class PMPurchaseModel;
}  // namespace Shop
namespace Tutorials {
class ITutorialController;
}
namespace Ui {
class IAvatarProvider;
class InGameNotificationController;
}  // namespace Ui
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Profile {

class ChangeAvatarTask;
class ChangeNameTask;
class GetShopBundlesTask;
class IProfileAvatarTutorialMainController;
class IPlayerInfoProvider;
class UnlockAvatarBundleTask;
class UnlockAvatarBundleWebCommand;
enum class UnlockAvatarBundleTaskResult;
struct LateUnlock;

// The avatar chosen in the popup; the social-network picture's cell stands for avatar 0 of bundle 0.
struct PlayerProfileAvatarData {
  // The picture's cell is recognised by its fbUrl, not by its id. A cell with id -1, bundle 1 and
  // a URL gives 0 and 0; avatar 3 of bundle 2 without a URL gives 3 and 2. Anything stored or sent
  // should come from these two methods, as avatar.id may be a cell id.
  int AvatarId() const { return avatar.fbUrl.empty() ? avatar.id : 0; }
  int BundleId() const { return avatar.fbUrl.empty() ? avatar.bundleId : 0; }

  AvatarData avatar;
};

// Runs the profile popup: a changed name and avatar are committed when it closes and sent at once, or, offline, at the
// next chance. It also sells the further bundles, and lends the profile tutorial what it points at.
class PlayerProfilePopupController final : public Object,
                                           public IPlayerProfilePopupController,
                                           public IPlayerProfilePopupDelegate,
                                           public IInitializable {
 public:
  void Initialize() override;

  // Completes when the popup has been dismissed, not when it appears. The appearance is told by
  // onShown, which may be empty and is not called when no popup is obtained.
  Task<> Show(std::function<void()> onShown);
  Task<> ShowInternalFromMenu(std::function<void()> onShown) override;

  // For the tutorial.
  Task<> GetShownAwaiter();
  // Callers within one showing share a completion, resolved by either way of dismissing and again
  // at the end of Show for a dismissal from elsewhere.
  Task<> GetDismissAwaiter();
  Task<> GetAddMoreButtonClickAwaiter();
  // True from the start of Show, before the popup exists, and false as soon as a dismissal is
  // asked for, when the popup may still be closing. It can therefore differ from whether _popup is
  // set.
  bool IsPopupShown() const { return _popupActive; }
  void ForceDismiss();
  void HighlightMainView();
  void RemoveHighlightOnMainView();
  void HighlightAddMoreButton();
  void RemoveHighlightOnAddMoreButton();
  void HighlightBundleContentView();
  void RemoveHighlightOnBundleContentView();

  void OnAvatarSelected(AvatarData avatar) override;
  void OnDismissClicked(std::string name) override;
  void OnAddMoreButtonClicked() override;
  void OnBackFromShopAvatarButtonClicked() override;
  void OnCostButtonClicked(int bundleId) override;
  // The value carries over to later showings: it goes into the popup's data and is passed along
  // with the shop content fetched online.
  void OnShopBundleChanged(int bundleId) override { _lastVisitedShopBundleId = bundleId; }
  std::string GetFullName() const override;

 private:
  PlayerProfilePopupData GeneratePopupData();
  std::vector<AvatarBundle> GetAvatarList() const;
  void OnPlayerSyncSuccess(bool isFirstSync);
  void TryToSyncPlayerInfo();
  void TryToRequestProfileChange();
  Task<> RequestChangeAvatar();
  Task<> RequestChangeName();
  Task<> ResendUnlock();
  Task<> OpenShopPage();
  void ShowPopupShopAvatarBundleContent();
  void ShowCachedListForTutorial();
  void SubscribeAdEvents();
  void UnsubscribeAdEvents();
  bool IsTutorialRunning() const;
  Task<> ShowErrorPopup(bool purchaseError);
  Task<> ShowNoConnectionPopup();

  Task<> UnlockAvatar(int bundleId);
  void OnBundleUnlocked(int bundleId, const Shop::CostBaseModel& cost, bool onShopPage);
  void OnLateUnlock(const LateUnlock& unlock);
  Task<> HandleUnlockBundleError(UnlockAvatarBundleTaskResult result);
  Task<> ShowShopController();
  Task<bool> ExecuteAdTask(int bundleId);
  Task<> ProcessAdWatchResponse();
  void OnAdWatchFail(std::string_view reason);
  void OnAdReady(const Services::KelvoAdInfo& info);
  void OnAdLoadStart(const Services::KelvoAdInfo& info);
  static void Log(std::string_view message);

  Inject<AvatarModel> _avatarModel{this};
  Inject<GlyphPredrawer> _glyphs{this};
  Inject<Terms> _terms{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<Shop::PMPurchaseModel> _purchaseModel{this};
  Inject<GetShopBundlesTask> _getShopBundlesTask{this};
  Inject<UnlockAvatarBundleTask> _unlockAvatarBundleTask{this};
  Inject<UnlockAvatarBundleWebCommand> _unlockCommand{this};
  Inject<ChangeAvatarTask> _changeAvatarTask{this};
  Inject<ChangeNameTask> _changeNameTask{this};
  Inject<Services::AdWatchTask> _adWatchTask{this};
  Inject<Player::IPlayerSyncController> _playerSync{this};
  Inject<Shop::IPurchaseItemFetcher> _purchaseItemFetcher{this};
  Inject<Tutorials::ITutorialController> _tutorialController{this};
  Lazy<Popups::IBadNetworkPopupController> _badNetwork{this};
  Lazy<INetworkChecker> _networkChecker{this};
  Lazy<Services::IAdMonetizationController> _ads{this};
  Lazy<Ui::InGameNotificationController> _notifications{this};
  Lazy<Shop::IShopController> _shop{this};
  Lazy<Shop::IPMPurchaseController> _purchaseController{this};
  Lazy<Analytics::IPlayerProfileAnalytics> _analytics{this};
  Lazy<Ui::IPMProfilePictureProvider> _pictureProvider{this};
  Lazy<Ui::IAvatarProvider> _avatarProvider{this};
  Lazy<MainScene::IGameHeaderController> _header{this};
  Lazy<IProfileAvatarTutorialMainController> _profileTutorial{this};

  Ref<IPlayerInfoProvider> _playerInfoProvider;
  // Set once the popup has been obtained and cleared after its dismissal. A coroutine that uses
  // the popup across a wait should take its own Ref, since this one can become null meanwhile.
  Ref<IPlayerProfilePopup> _popup;
  // An empty optional means that no completion exists yet; the getter or the code of the showing
  // creates it. Resetting or replacing one keeps a new waiter from being answered by an earlier
  // showing.
  std::optional<Completion<>> _shownAwaiter;
  std::optional<Completion<>> _dismissAwaiter;
  std::optional<Completion<>> _addMoreButtonClickTCS;
  std::optional<Completion<bool>> _adWatchTaskCompletionSource;
  // Stays 0 until the popup reports a bundle.
  int _lastVisitedShopBundleId = 0;
  // The working choice: Show sets it to the player's current avatar, a selection replaces it, and
  // dismissal compares it with the model.
  PlayerProfileAvatarData _changedAvatar;
  std::string _changedName;
  bool _popupActive = false;
  // This flag and the next stand for changes the server has not confirmed. They are raised at
  // dismissal or read back at start-up, and lowered after a successful request.
  bool _isNameChanged = false;
  bool _isAvatarChanged = false;
  // Set by Show and lowered after a fetch that brought a non-empty list, so a failed or empty
  // fetch is repeated at the next click.
  bool _shouldFetchShopAvatarList = true;
  // While this is false, OnAdReady and OnAdLoadStart leave the popup's ad loading state as it is.
  bool _canUpdateLoadingText = true;
  bool _avatarAssetChecked = false;
  // Covers the three ad subscriptions as a unit: they are made together and dropped together.
  bool _adEventsSubscribed = false;
};

}  // namespace Kelvo::Lumora::Profile
