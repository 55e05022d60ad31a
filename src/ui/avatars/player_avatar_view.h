#pragma once

#include "ui/avatars/i_pm_profile_picture_provider.h"
#include "ui/widgets/loading_circle_view.h"

namespace Kelvo::Lumora::Ui {

// A player's picture in a frame, with a spinner while it is fetched: the one way any screen shows a player, ourselves
// or another (menu, profile, leaderboard and league rows, opponents). Its template is "PlayerAvatar"; a name shown
// beside it is another player's text, so its Text has tags="false".
class PlayerAvatarView : public Component {
 public:
  // An avatar, or with both ids 0 the social-network picture. The answer to an earlier request is dropped.
  virtual void SetAvatar(ProfilePictureParams picture, IPMProfilePictureProvider& provider);
  // An avatar only. An answer for another avatar than the one asked for last brings the placeholder back.
  virtual void SetAvatar(int avatarId, int bundleId, IPMProfilePictureProvider& provider);
  // For a cell that is recycled.
  virtual void PrepareForReuse();
  void SetFrame(bool show) { _frame->SetActive(show); }
  void EnableAvatarMask(bool isEnabled) { _maskImage->SetEnabled(isEnabled); }
  void SetLoadingVisibility(bool isVisible) {
    if (_loadingCircleView) _loadingCircleView->SetVisibility(isVisible);
  }
  bool IsLoadingAvatar() const { return _isLoadingAvatar; }

 private:
  void SetLoading(bool isLoading);
  void SetDefaultSprite();

  Child<Image> _avatarImage{this, "Picture"};
  Child<Image> _maskImage{this, "Mask"};
  Child<Node> _frame{this, "Frame"};
  Child<LoadingCircleView> _loadingCircleView{this, "LoadingCircle", Presence::Optional};
  Weak<IPMProfilePictureProvider> _pictureProvider;
  ProfilePictureParams _requestParams;
  bool _isLoadingAvatar = false;
};

}  // namespace Kelvo::Lumora::Ui
