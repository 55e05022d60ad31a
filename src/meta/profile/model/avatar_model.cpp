#include "meta/profile/model/avatar_model.h"

#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Profile {

// Copies the player's bundles out of the catalogue, and builds the shop list by matching the
// server's entries to it by id. `Initialize` must therefore come first: against an empty catalogue
// both lists end up empty, and a catalogue set later does not refresh copies already made.
void AvatarModel::Update(int avatarId, int bundleId, const std::vector<int>& playerAvatarBundleIds) {
  _avatarId = avatarId;
  _bundleId = bundleId;
  _playerBundles.clear();
  std::string ownedIds;
  // Walking the catalogue rather than the ids fixes the order and drops repeats: with a catalogue
  // of 1, 2, 3, the ids {3, 1, 3} give bundles 1 and 3.
  for (const AvatarBundle& bundle : _allBundles) {
    if (std::ranges::find(playerAvatarBundleIds, bundle.id) == playerAvatarBundleIds.end()) continue;
    _playerBundles.push_back(bundle);
    ownedIds += fmt::format(" {}", bundle.id);
  }
  KelvoLogger::Info("[AvatarModel] Update PlayerAvatarId: {0} PlayerAvatarBundleId: {1} PlayerAvatarBundles: {2}",
                    avatarId, bundleId, ownedIds);
}

// The order of the ids does not matter, but their number does: owned bundles 1 and 2 match {2, 1},
// and match neither {1, 3} nor {1}.
bool AvatarModel::Holds(int avatarId, int bundleId, const std::vector<int>& playerAvatarBundleIds) const {
  return _avatarId == avatarId && _bundleId == bundleId &&
         std::ranges::is_permutation(_playerBundles, playerAvatarBundleIds, {}, &AvatarBundle::id);
}

AvatarBundle AvatarModel::GetAvatarsFromBundle(int bundleId) const {
  const auto bundle = std::ranges::find(_allBundles, bundleId, &AvatarBundle::id);
  return bundle == _allBundles.end() ? AvatarBundle() : *bundle;
}

void AvatarModel::SetShopAvatarBundle(const std::vector<std::unique_ptr<Wire::UnlockableAvatarBundleT>>& entries,
                                      const ProductLookup& findProduct) {
  // Starts a new, empty list, so a reply without usable entries leaves a list with nothing in it,
  // which differs from no list at all. Pointers from `GetShopAvatarBundleData` end here.
  _shopList.emplace();
  for (const auto& entry : entries) {
    const auto bundle = std::ranges::find(_allBundles, entry->bundle_id, &AvatarBundle::id);
    if (bundle == _allBundles.end() || !entry->cost) continue;
    std::optional<Shop::CostBaseModel> cost = Shop::CostHelper::CreateCostModel(*entry->cost);
    if (!cost) continue;
    if (cost->type == Shop::CostType::Purchase) {
      cost->purchaseItem = findProduct(cost->productId);
      // The offer stays in the list without its product, so whoever reads `purchaseItem` must
      // allow for null.
      if (!cost->purchaseItem) KelvoLogger::Error("[AvatarModel] cannot found product by sku {0}", cost->productId);
    }
    _shopList->push_back({*bundle, std::move(*cost)});
  }
  OnShopAvatarBundleListSet.Raise();
}

// Points into the stored list, so a change made through it, such as a counted ad, stays with the
// offer. Don't hold the pointer across a new list.
ShopAvatarBundleData* AvatarModel::GetShopAvatarBundleData(int bundleId) {
  if (!_shopList) return nullptr;
  const auto offer = std::ranges::find(*_shopList, bundleId, [](const auto& each) { return each.avatarBundle.id; });
  return offer == _shopList->end() ? nullptr : &*offer;
}

}  // namespace Kelvo::Lumora::Profile
