#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::Services {
class IPictureService;
}

namespace Kelvo::Lumora::Ui {

// Avatar n of a bundle is the sprite "avatar_<bundle id>_<n>".
struct AvatarBundleInstance {
  // The label of its atlas.
  std::string AssetKey() const { return "AvatarBundle_" + std::to_string(bundleId); }

  int bundleId = 0;
  int spriteCount = 0;
  std::string bundleTitle;
};

// The avatar bundles that can be drawn: those of the table "LocalAvatars", and those of the downloadable table
// "RemoteAvatarHolder" once their pictures have arrived.
class AvatarProvider final : public Object {
 public:
  void Initialize();
  // Fetches the remote table and then its bundles, one after the other.
  Task<> ConfigureRemoteAvatar();
  // Tries that again if the table has never arrived.
  void CheckAndDownloadAssets();

  const std::vector<AvatarBundleInstance>& Avatars() const { return _avatars; }
  Sprite EmptyAvatarSprite() const;
  // The empty avatar for anything that cannot be had.
  Sprite GetAvatar(int avatarId, int bundleId) const;
  bool IsAvatarBundleDownloaded(int bundleId) const;
  // Whether the bundle is there afterwards.
  Task<bool> DownloadBundle(int bundleId);

  Event<> OnLocalAvatarLoadCompleted;
  // Also when the download has failed.
  Event<> OnRemoteAvatarLoadCompleted;

 private:
  const AvatarBundleInstance* FindAvatarBundleInstance(int bundleId) const;
  std::vector<AvatarBundleInstance> ReadBundles(std::string_view table) const;
  Task<bool> Fetch(std::string key);
  Task<> LoadRemoteAvatarHolder();

  Inject<AssetStore> _assets{this};
  std::vector<AvatarBundleInstance> _avatars;
  std::optional<std::vector<AvatarBundleInstance>> _remoteAvatarHolder;
  bool _remoteAvatarDownloading = false;
};

class PMProfilePictureProvider final : public Object, public IPMProfilePictureProvider {
 public:
  Sprite EmptyAvatarSprite() override { return _avatarProvider->EmptyAvatarSprite(); }
  Sprite EmptyAvatarTexture() override { return EmptyAvatarSprite(); }
  void GetProfilePic(const ProfilePictureParams& params, std::function<void(Sprite)> onComplete) override;

 private:
  Task<> Deliver(ProfilePictureParams params, std::function<void(Sprite)> onComplete);

  Inject<AvatarProvider> _avatarProvider{this};
  Inject<Services::IPictureService> _pictureService{this};
};

}  // namespace Kelvo::Lumora::Ui
