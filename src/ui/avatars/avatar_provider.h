/*
 * Keeps the avatar catalogue and, on top of it, the provider that hands pictures to views. The
 * provider knows the catalogue only as `IAvatarProvider`. `Initialize` has to run before local
 * avatars can be found, as the list is empty until then.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/avatars/i_avatar_provider.h"
#include "ui/avatars/i_pm_profile_picture_provider.h"

namespace Kelvo::Engine {
class AssetStore;
}
namespace Kelvo::Lumora::Services {
class IPictureService;
}

namespace Kelvo::Lumora::Ui {

// The avatar bundles that can be drawn: those of the table "LocalAvatars", and those of the downloadable table
// "RemoteAvatarHolder" once their pictures have arrived.
class AvatarProvider final : public Object, public IAvatarProvider {
 public:
  void Initialize() override;
  Task<> ConfigureRemoteAvatar() override;
  void CheckAndDownloadAssets() override;

  // Refers to the live list, which grows as remote bundles arrive.
  const std::vector<AvatarBundleInstance>& Avatars() const override { return _avatars; }
  Sprite EmptyAvatarSprite() const override;
  Sprite GetAvatar(int avatarId, int bundleId) const override;
  bool IsAvatarBundleDownloaded(int bundleId) const override;
  Task<bool> DownloadBundle(int bundleId) override;
  Task<bool> LoadSpriteAtlasTask(std::string label) override;

 private:
  const AvatarBundleInstance* FindAvatarBundleInstance(int bundleId) const;
  std::vector<AvatarBundleInstance> ReadBundles(std::string_view table) const;
  Task<> LoadRemoteAvatarHolder();

  Inject<AssetStore> _assets{this};
  std::vector<AvatarBundleInstance> _avatars;
  // Empty until the remote table has been read. A table without entries still counts as read.
  std::optional<std::vector<AvatarBundleInstance>> _remoteAvatarHolder;
  // Set while the remote table is fetched and read. A `ConfigureRemoteAvatar` called meanwhile
  // returns at once, without raising the event.
  bool _remoteAvatarDownloading = false;
};

class PMProfilePictureProvider final : public Object, public IPMProfilePictureProvider {
 public:
  Sprite EmptyAvatarSprite() override { return _avatarProvider->EmptyAvatarSprite(); }
  // Social-network pictures share the placeholder of the avatars.
  Sprite EmptyAvatarTexture() override { return EmptyAvatarSprite(); }
  void GetProfilePic(const ProfilePictureParams& params, std::function<void(Sprite)> onComplete) override;

 private:
  Task<> Deliver(ProfilePictureParams params, std::function<void(Sprite)> onComplete);

  Inject<IAvatarProvider> _avatarProvider{this};
  Inject<Services::IPictureService> _pictureService{this};
};

}  // namespace Kelvo::Lumora::Ui
