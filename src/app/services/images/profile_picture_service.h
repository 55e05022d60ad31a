/*
 * Declares the picture service that adds a device-dependent size and a default picture to
 * ImageRepo.
 */
#pragma once

#include "app/services/images/image_repo.h"
#include "engine/assets/asset_store.h"
#include "ui/avatars/i_picture_service.h"

namespace Kelvo::Lumora::Services {

class FacebookSDKService;

class ProfilePictureService final : public Object, public IPictureService {
 public:
  ProfilePictureService();

  Task<Sprite> GetPictureWithUrl(std::string rawUrl) override;
  Task<Sprite> GetPictureWithId(std::string facebookUserId) override;
  // Empties the whole repository, in memory and on the disk, whoever stored the pictures.
  void Clear() override { _imageRepo->ClearCache(); }

 private:
  Task<Sprite> GetPicture(std::string url);

  Inject<ImageRepo> _imageRepo{this};
  Inject<FacebookSDKService> _facebook{this};
  Inject<AssetStore> _assets{this};
  // Has no default: the constructor sets it once from the screen.
  int _profilePictureSize;
};

}  // namespace Kelvo::Lumora::Services
