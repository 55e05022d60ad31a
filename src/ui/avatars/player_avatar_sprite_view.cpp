/*
 * Shows the provider's placeholder, then the picture when it comes. The callback holds the view
 * weakly, as the view may be gone by then.
 */
#include "ui/avatars/player_avatar_sprite_view.h"

#include "engine/scene/templates.h"

namespace Kelvo::Lumora::Ui {
namespace {

const ViewRegistration<PlayerAvatarSpriteView> Registration;

}  // namespace

void PlayerAvatarSpriteView::SetAvatar(int avatarId, int bundleId, IPMProfilePictureProvider& provider,
                                       std::string pictureUrl) {
  _provider = &provider;
  if (IsDestroyed()) return;
  Show(provider.EmptyAvatarSprite());
  provider.GetProfilePic({avatarId, bundleId, std::move(pictureUrl)}, [view = Weak(this)](const Sprite& picture) {
    if (view) view->Show(picture);
  });
}

void PlayerAvatarSpriteView::PrepareForReuse() {
  _frame->SetActive(true);
  if (_provider) Show(_provider->EmptyAvatarSprite());
}

void PlayerAvatarSpriteView::Show(const Sprite& sprite) {
  // An empty sprite leaves the former picture standing.
  if (!sprite) return;
  _avatarImage->SetSprite(sprite);
  // Scales both sides alike: 100 by 140 becomes 150 by 210.
  _avatarImage->GetNode().SetSize(sprite.size * RefSize / sprite.size.y);
}

}  // namespace Kelvo::Lumora::Ui
