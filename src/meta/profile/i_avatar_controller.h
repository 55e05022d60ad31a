#pragma once

#include "engine/core.h"

namespace Kelvo::Lumora::Profile {

// Keeps `AvatarModel` in step with the bundles that can be drawn and with the player's record.
class IAvatarController {
 public:
  virtual ~IAvatarController() = default;

  // Start-up calls this once assets can be downloaded.
  virtual void AddressableInitialized() = 0;
  virtual Task<> GetAllAvatarBundlesDownloadedAwaiter() = 0;
  // Builds the catalogue afresh.
  virtual void SetupAvatarModel() = 0;

  Event<> OnAvatarModelUpdated;
};

// For the root scope: the model, this controller and the providers of pictures.
void InstallAvatars(Scope& scope);

}  // namespace Kelvo::Lumora::Profile
