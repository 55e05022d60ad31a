#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"

namespace Kelvo::Lumora::Profile {

struct ShopAvatarBundleData;

// Decides when the profile and its avatars are introduced, and keeps the bundles on sale for it to show offline.
class IProfileAvatarTutorialMainController {
 public:
  virtual ~IProfileAvatarTutorialMainController() = default;

  // The tutorial's turn in the action queue has come.
  virtual Task<> StartTutorial() = 0;
  // The list of bundles on sale as last received; nothing before the first.
  virtual std::optional<std::vector<ShopAvatarBundleData>> GetShopAvatarBundleListFromCache() = 0;
  // A player who has just chosen a name and an avatar is not taught more in the same session.
  virtual void OnPlayerProfileSetupFromPopup() = 0;
  virtual void OnLevelCompleted() = 0;
};

}  // namespace Kelvo::Lumora::Profile
