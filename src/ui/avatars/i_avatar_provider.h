#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Ui {

// Avatar n of a bundle is the sprite "avatar_<bundle id>_<n>".
struct AvatarBundleInstance {
  // The label of its atlas.
  std::string AssetKey() const { return "AvatarBundle_" + std::to_string(bundleId); }

  int bundleId = 0;
  // Avatar ids run from 0 to one below it.
  int spriteCount = 0;
  std::string bundleTitle;
};

// The avatar catalogue: the bundles that can be drawn, the local ones at once and the remote ones once their pictures
// have arrived.
class IAvatarProvider {
 public:
  virtual ~IAvatarProvider() = default;

  // Reads the local bundles afresh, and says so before it ends.
  virtual void Initialize() = 0;
  virtual const std::vector<AvatarBundleInstance>& Avatars() const = 0;
  // Fetches the remote table and then its bundles, one after the other, unless that runs already.
  virtual Task<> ConfigureRemoteAvatar() = 0;
  // Tries that again if the table has never arrived.
  virtual void CheckAndDownloadAssets() = 0;
  virtual Sprite EmptyAvatarSprite() const = 0;
  // The empty avatar for anything that cannot be had.
  virtual Sprite GetAvatar(int avatarId, int bundleId) const = 0;
  // True for bundle 0, the social picture; false for a bundle that it does not know.
  virtual bool IsAvatarBundleDownloaded(int bundleId) const = 0;
  // Whether the bundle is there afterwards.
  virtual Task<bool> DownloadBundle(int bundleId) = 0;
  // Whether the atlas of that label is there afterwards.
  virtual Task<bool> LoadSpriteAtlasTask(std::string label) = 0;

  Event<> OnLocalAvatarLoadCompleted;
  // Also when the download has failed.
  Event<> OnRemoteAvatarLoadCompleted;
};

}  // namespace Kelvo::Lumora::Ui
