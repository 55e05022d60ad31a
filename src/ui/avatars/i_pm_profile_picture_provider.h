#pragma once

#include <functional>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// Names an avatar, or with both ids 0 a social-network picture.
struct ProfilePictureParams {
  bool IsFacebook() const { return avatarId == 0 && bundleId == 0 && !pictureUrl.empty(); }
  bool operator==(const ProfilePictureParams&) const = default;

  int avatarId = 0;
  int bundleId = 0;
  std::string pictureUrl{};
};

// Where every view gets a player's picture.
class IPMProfilePictureProvider {
 public:
  virtual ~IPMProfilePictureProvider() = default;

  // What to show until the picture arrives: for an avatar, and for a social-network picture.
  virtual Sprite EmptyAvatarSprite() = 0;
  virtual Sprite EmptyAvatarTexture() = 0;
  // Answers during the call or later, when the asker may be gone.
  virtual void GetProfilePic(const ProfilePictureParams& params, std::function<void(Sprite)> onComplete) = 0;
};

}  // namespace Kelvo::Lumora::Ui
