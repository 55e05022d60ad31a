#pragma once

#include <string>
#include <vector>

#include "meta/profile/i_player_setup_profile_popup.h"
#include "meta/profile/model/avatar_model.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::Shop {
class ArrowButton;
}
namespace Kelvo::Lumora::Ui {
class LoadingCircleView;
class PointerScaleAnimation;
}  // namespace Kelvo::Lumora::Ui

namespace Kelvo::Lumora::Profile {

class InputNameView;

struct PlayerSetupProfileData : Ui::IPopupData {
  std::string playerName;
  AvatarBundle defaultAvatarBundle;
  Weak<Ui::IPMProfilePictureProvider> avatarProvider;
  std::string pictureUrl;
};

struct PlayerSetupData {
  int avatarId = 0;
  int bundleId = 0;
};

// The first choice of a name and an avatar: one avatar of the free bundle at a time, in a shuffled order, with arrows,
// the name field and a save button.
class PlayerSetupProfilePopup final : public Ui::Popup, public IPlayerSetupProfilePopup {
 public:
  void SetData(const Ui::IPopupData& data) override;
  void SetDelegate(IPlayerSetupProfilePopupDelegate& delegate) override { _delegate = &delegate; }
  void NameChangeFailed() override;
  void SetLoadingVisibility(bool isVisible) override;

  // Raised by the close button, before the popup goes.
  Event<> Closed;

 private:
  void OnAwake() override;
  void OnEnableInteraction() override;
  void OnDisableInteraction() override;
  void ChangeAvatar(bool next);
  void ShowAvatar(int index);
  void OnSaveButtonClicked();
  void SetSaveEnabled(bool enabled);
  void UpdateSaveButton();

  Child<Image> _currentAvatarImage{this, "Avatar"};
  Child<Shop::ArrowButton> _nextAvatarButton{this, "Next"};
  Child<Shop::ArrowButton> _prevAvatarButton{this, "Previous"};
  Child<Button> _saveButton{this, "Save"};
  Child<Ui::PointerScaleAnimation> _saveButtonAnimation{this, "Save"};
  Child<Ui::LoadingCircleView> _loadingView{this, "Loading", Presence::Optional};
  Child<InputNameView> _inputNameView{this, "Name"};
  Child<Button> _closeButton{this, "Close"};

  std::vector<PlayerSetupData> _shuffledAvatarIndexes;
  int _currentAvatarIndex = 0;
  int _totalAvatar = 0;
  bool _avatarChanging = false;
  Weak<IPlayerSetupProfilePopupDelegate> _delegate;
  Weak<Ui::IPMProfilePictureProvider> _avatarProvider;
  std::string _pictureUrl;
  std::string _cachedName;
};

}  // namespace Kelvo::Lumora::Profile
