#pragma once

#include "engine/core.h"
#include "meta/profile/model/avatar_model.h"

namespace Kelvo::Lumora::Profile {

enum class UnlockAvatarBundleTaskResult {
  PurchaseError,
  NotEnoughBalance,
  UnsupportedBundleId,
  NeedToWatchAd,
  NetworkFail,
  Success
};

// The server's list of bundles on sale, into `AvatarModel::ShopAvatarBundleList`: true once it has arrived in time.
class IGetShopBundlesTask {
 public:
  virtual ~IGetShopBundlesTask() = default;
  virtual Task<bool> Execute() = 0;
};

// Checks that the price has been paid, buys a store product first, and unlocks. Coins are taken only on success.
class IUnlockAvatarBundleTask {
 public:
  virtual ~IUnlockAvatarBundleTask() = default;
  // Throws std::invalid_argument for a price other than coins, a purchase or ads.
  virtual Task<UnlockAvatarBundleTaskResult> Execute(ShopAvatarBundleData bundle) = 0;
};

}  // namespace Kelvo::Lumora::Profile
