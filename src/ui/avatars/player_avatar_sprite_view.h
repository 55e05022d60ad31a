#pragma once

#include "engine/graphics/image.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Lumora::Ui {

// A player's picture in a frame among the sprites of a scene (a race track, flying particles), at one height whatever
// its resolution.
class PlayerAvatarSpriteView final : public Component {
 public:
  static constexpr float RefSize = 210;

  // Shows the placeholder until the picture arrives.
  void SetAvatar(int avatarId, int bundleId, IPMProfilePictureProvider& provider, std::string pictureUrl);
  void PrepareForReuse();
  void SetFrameColor(const Color& color) { _frame->SetColor(color); }

 private:
  void Show(const Sprite& sprite);

  Child<Image> _avatarImage{this, "Sprite"};
  Child<Image> _frame{this, "Frame"};
  Weak<IPMProfilePictureProvider> _provider;
};

}  // namespace Kelvo::Lumora::Ui
