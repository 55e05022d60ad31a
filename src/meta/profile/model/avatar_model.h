#pragma once

#include <string>
#include <vector>

#include "engine/core.h"
#include "kit/rewards/cost_base_model.h"

namespace Kelvo::Lumora::Wire {
struct UnlockableAvatarBundleT;
}
namespace Kelvo::Lumora::Shop {
struct PMPurchaseItem;
}

namespace Kelvo::Lumora::Profile {

struct AvatarData {
  // The index of the picture in its bundle.
  int id = 0;
  int bundleId = 0;
  std::string bundleTitle{};
  // For the avatar grid: a cell that only fills a row, and the cell of the social-network picture.
  bool isDummy = false;
  std::string fbUrl{};
};

struct AvatarBundle {
  int id = 0;
  std::vector<AvatarData> avatars{};
  std::string title{};
};

// A bundle that the server offers for unlocking.
struct ShopAvatarBundleData {
  void AdWatched() {
    if (cost.type == Shop::CostType::Ad) cost.IncreaseWatchCount();
  }

  AvatarBundle avatarBundle;
  Shop::CostBaseModel cost;
};

// The catalogue of avatars, and the player's choice and bundles.
class AvatarModel final : public Object {
 public:
  static constexpr int DefaultBundleId = 1;

  void Initialize(std::vector<AvatarBundle> allAvatarBundles) { _allBundles = std::move(allAvatarBundles); }
  // Ids that the catalogue lacks are dropped.
  void Update(int avatarId, int bundleId, const std::vector<int>& playerAvatarBundleIds);

  // Whether `Update` with these would leave the player's avatar and bundles as they are; bundles are told by their ids,
  // since another set of the same size is another set.
  bool Holds(int avatarId, int bundleId, const std::vector<int>& playerAvatarBundleIds) const;

  int PlayerAvatarId() const { return _avatarId; }
  int PlayerAvatarBundleId() const { return _bundleId; }
  // No avatar is chosen.
  bool AreAvatarAndBundleIdZero() const { return _avatarId == 0 && _bundleId == 0; }

  const std::vector<AvatarBundle>& AllAvatarBundles() const { return _allBundles; }
  // In the catalogue's order.
  const std::vector<AvatarBundle>& PlayerAvatarBundles() const { return _playerBundles; }
  // An empty bundle for an unknown id.
  AvatarBundle GetAvatarsFromBundle(int bundleId) const;
  AvatarBundle DefaultAvatarBundle() const { return GetAvatarsFromBundle(DefaultBundleId); }
  bool IsPlayerHasAnyLockedAvatarBundle() const { return _playerBundles.size() < _allBundles.size(); }
  bool IsPlayerUnlockedAnyAvatarBundle() const { return _playerBundles.size() > 1; }

  // Gives a store product's catalogue item, or null while the store is not ready.
  using ProductLookup = std::function<std::shared_ptr<Shop::PMPurchaseItem>(const std::string& productId)>;

  // Entries that the catalogue lacks, or that have no price, are dropped.
  void SetShopAvatarBundle(const std::vector<std::unique_ptr<Wire::UnlockableAvatarBundleT>>& entries,
                           const ProductLookup& findProduct);
  void SetShopAvatarBundleFromCache(std::vector<ShopAvatarBundleData> list) { _shopList = std::move(list); }
  // Nothing until the first list has arrived.
  const std::optional<std::vector<ShopAvatarBundleData>>& ShopAvatarBundleList() const { return _shopList; }
  ShopAvatarBundleData* GetShopAvatarBundleData(int bundleId);

  Event<> OnShopAvatarBundleListSet;

 private:
  std::optional<std::vector<ShopAvatarBundleData>> _shopList;
  std::vector<AvatarBundle> _allBundles;
  std::vector<AvatarBundle> _playerBundles;
  int _avatarId = 0;
  int _bundleId = 0;
};

}  // namespace Kelvo::Lumora::Profile
