/*
 * Shows a placeholder and a spinner, asks the provider for the picture, and compares the answer
 * with `_requestParams`, since a recycled view may have asked for another player meanwhile.
 */
#include "ui/avatars/player_avatar_view.h"

#include "engine/scene/templates.h"
#include "foundation/log/kelvo_logger.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<PlayerAvatarView> Registration;

}  // namespace

void PlayerAvatarView::SetAvatar(ProfilePictureParams picture, IPMProfilePictureProvider& provider) {
  if (IsDestroyed()) return;
  // Set before the placeholder, which is chosen by it, and before the request, which may be
  // answered during the call.
  _requestParams = picture;
  _pictureProvider = &provider;
  SetLoading(true);
  SetDefaultSprite();
  _maskImage->SetEnabled(picture.IsFacebook());
  provider.GetProfilePic(picture, [view = Weak(this), picture](const Sprite& sprite) {
    // The spinner is left alone here, as it belongs to the newer request.
    if (!view || view->_requestParams != picture) return;
    if (sprite) view->_avatarImage->SetSprite(sprite);
    view->SetLoading(false);
  });
}

void PlayerAvatarView::SetAvatar(int avatarId, int bundleId, IPMProfilePictureProvider& provider) {
  if (IsDestroyed()) return;
  // The address stays empty, so even two zero ids are not taken for a social-network picture.
  _requestParams = {avatarId, bundleId};
  _pictureProvider = &provider;
  SetLoading(true);
  SetDefaultSprite();
  _maskImage->SetEnabled(false);
  provider.GetProfilePic(_requestParams, [view = Weak(this), avatarId, bundleId](const Sprite& sprite) {
    if (!view) return;
    if (view->_requestParams.avatarId != avatarId || view->_requestParams.bundleId != bundleId) {
      KelvoLogger::Info("AvatarView: Avatar changed while loading");
      view->SetDefaultSprite();
    } else if (sprite) {
      view->_avatarImage->SetSprite(sprite);
    }
    view->SetLoading(false);
  });
}

void PlayerAvatarView::PrepareForReuse() {
  SetFrame(true);
  SetLoading(false);
  SetDefaultSprite();
}

void PlayerAvatarView::SetLoading(bool isLoading) {
  // Kept apart from the spinner, so `IsLoadingAvatar` also works in a template without one.
  _isLoadingAvatar = isLoading;
  if (_loadingCircleView) _loadingCircleView->SetVisibility(isLoading);
}

void PlayerAvatarView::SetDefaultSprite() {
  // Before the first `SetAvatar` there is no provider to ask, and the image stays as it is.
  if (!_pictureProvider) return;
  _avatarImage->SetSprite(_requestParams.IsFacebook() ? _pictureProvider->EmptyAvatarTexture()
                                                      : _pictureProvider->EmptyAvatarSprite());
}

}  // namespace Kelvo::Lumora::Ui
