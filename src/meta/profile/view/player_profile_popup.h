#pragma once

#include <string>
#include <vector>

#include "engine/graphics/picture_gate.h"
#include "engine/motion/tween.h"
#include "meta/profile/i_player_profile_popup.h"
#include "meta/profile/model/avatar_model.h"
#include "meta/profile/view/avatar_grid_view.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"
#include "ui/popups/popup.h"

namespace Kelvo::Engine {
class Terms;
}
namespace Kelvo::Lumora::Shop {
class ArrowButton;
class CostButton;
}  // namespace Kelvo::Lumora::Shop
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class PlayerAvatarView;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Profile {

class InputNameView;

// What the profile popup reports to its controller.
class IPlayerProfilePopupDelegate {
 public:
  virtual ~IPlayerProfilePopupDelegate() = default;

  virtual void OnAvatarSelected(AvatarData avatar) = 0;
  // With a name that has passed the checks, or is the old one.
  virtual void OnDismissClicked(std::string name) = 0;
  virtual void OnAddMoreButtonClicked() = 0;
  virtual void OnBackFromShopAvatarButtonClicked() = 0;
  virtual void OnCostButtonClicked(int bundleId) = 0;
  virtual void OnShopBundleChanged(int bundleId) = 0;
  virtual std::string GetFullName() const = 0;
};

struct PlayerProfilePopupData : Ui::IPopupData {
  bool showAddMoreButton = false;
  bool showDismissButton = true;
  bool canChangeName = true;
  // -1 and 1 for the social-network picture.
  int selectedAvatarId = 0;
  int selectedBundleId = 0;
  int lastPurchasedBundleId = 0;
  int lastVisitedShopBundleId = 0;
  std::vector<AvatarBundle> playerAvatarList;
  Weak<Ui::IPMProfilePictureProvider> profilePictureProvider;
  Weak<IPlayerProfilePopupDelegate> delegate;
};

// A page of the popup that fades in and out. It fades in once its pictures, such as a bundle's avatars, can be drawn
// without holding a frame up; a hide asked for meanwhile wins.
class ProfilePage : public Component {
 public:
  void Show();
  void Hide();

 protected:
  void OnDestroy() override { _fade.Kill(); }

 private:
  Task<> FadeInOnceReady(int showing);

  Inject<PictureGate> _pictures{this};
  Tween _fade;
  // Counts the showings and hidings asked for, so that a showing that waits knows when another has come since.
  int _showings = 0;
};

// The player's own avatars, and the way to more.
class MyAvatarContentView final : public ProfilePage {
 public:
  MyAvatarGridView& Grid() { return *_myAvatarGridView; }

 private:
  Child<MyAvatarGridView> _myAvatarGridView{this, "Grid"};
};

// One bundle on sale at a time, with arrows to the others, its avatars and its price.
class ShopAvatarContentView final : public ProfilePage {
 public:
  void SetData(std::vector<ShopAvatarBundleData> list, Ui::IPMProfilePictureProvider& provider, int lastVisitedBundleId,
               IPlayerProfilePopupDelegate* delegate);
  void Show(bool adReady);
  void SetAdLoadingState(bool show);
  Task<> AdWatched();
  Node& BundleContent() { return *_bundleContentParent; }
  int TotalBundleCount() const { return static_cast<int>(_avatarBundleList.size()); }
  const AvatarBundle& CurrentBundle() const { return _currentBundle; }

 private:
  void OnAwake() override;
  void SetButtonsState();
  void SetBundle();
  Task<> ChangeBundle(bool next);

  Inject<Terms> _terms{this};
  Child<ShopAvatarGridView> _shopAvatarGridView{this, "Grid"};
  Child<Text> _bundleNameText{this, "BundleName"};
  Child<Text> _bundleInfoText{this, "BundleInfo"};
  Child<Shop::ArrowButton> _prevBundleButton{this, "Previous"};
  Child<Shop::ArrowButton> _nextBundleButton{this, "Next"};
  Child<Button> _backButton{this, "Back"};
  Child<Shop::CostButton> _costButton{this, "Cost"};
  Child<Node> _bundleContentParent{this, "BundleContent"};

  std::vector<ShopAvatarBundleData> _avatarBundleList;
  Weak<IPlayerProfilePopupDelegate> _delegate;
  Weak<Ui::IPMProfilePictureProvider> _avatarProvider;
  AvatarBundle _currentBundle;
  int _currentBundleIndex = 0;
  bool _bundleChanging = false;
};

// The player's name, picture and avatars, and the shop of further bundles. It reports every action to its delegate;
// the controller decides.
class PlayerProfilePopup final : public Ui::Popup, public IPlayerProfilePopup {
 public:
  void SetData(const Ui::IPopupData& data) override;

  void ReloadAvatars(int selectedAvatarId, int selectedBundleId) override;
  void ShowShopAvatarBundleContent(std::vector<ShopAvatarBundleData> list, bool adReady,
                                   int lastVisitedBundleId) override;
  void ShowPlayerAvatarContent() override;
  void SetLoadingState(bool show) override;
  void SetAdLoadingState(bool show) override { _shopAvatarContentView->SetAdLoadingState(show); }
  void UpdatePlayerAvatarList(std::vector<AvatarBundle> list, bool showAddMoreButton,
                              int lastPurchasedBundleId) override;
  void HighlightMainView() override;
  void RemoveHighlightOnMainView() override;
  void HighlightAddMoreButton() override;
  void RemoveHighlightOnAddMoreButton() override;
  void HighlightBundleContentView() override;
  void RemoveHighlightOnBundleContentView() override;
  Task<> AdWatched() override { return _shopAvatarContentView->AdWatched(); }
  PlayerProfileTab Tab() const { return _playerProfileTab; }

 private:
  void OnAwake() override;
  void OnEnableInteraction() override;
  void OnDisableInteraction() override;
  void OnDismissClicked();
  void OnFocusInputFieldClicked();
  void ShowPicture();

  Child<MyAvatarContentView> _myAvatarContentView{this, "MyAvatars"};
  Child<ShopAvatarContentView> _shopAvatarContentView{this, "ShopAvatars"};
  Child<Node> _mainView{this, "Main"};
  Child<Button> _dismissButton{this, "Close"};
  Child<Button> _addMoreButton{this, "AddMore"};
  Child<Button> _focusInputFieldButton{this, "FocusName"};
  Child<Ui::LoadingCircleView> _loadingCircleView{this, "Loading"};
  Child<InputNameView> _inputNameView{this, "Name"};
  Child<Ui::PlayerAvatarView> _picture{this, "Picture"};

  PlayerProfilePopupData _data;
  PlayerProfileTab _playerProfileTab = PlayerProfileTab::PlayerAvatar;
  std::string _cachedName;
};

}  // namespace Kelvo::Lumora::Profile
