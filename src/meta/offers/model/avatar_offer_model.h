#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora {
namespace Player {
class TimeModel;
}
namespace Shop {
struct PMPurchaseItem;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Offers {

struct AvatarOfferPurchaseModel;

// One bundle of the avatar offer as its popup shows it: for sale on its own at a coin price, or already had.
struct AvatarOfferBundle {
  static AvatarOfferBundle ForSale(int bundleId, int64_t price) { return {bundleId, price, true}; }
  static AvatarOfferBundle Had(int bundleId) { return {bundleId, 0, false}; }

  std::string ToString() const;

  int bundleId = 0;
  // 0 while it cannot be bought.
  int64_t price = 0;
  bool canBuy = false;
};

// The avatar offer as the popup, the icon and the controller see it: the bundles that its store product grants, which
// of them still sell on their own for coins, the product's price and discount, and when it ends.
class AvatarOfferModel final : public Object {
 public:
  static constexpr char IconAssetKey[] = "AvatarOfferIcon";
  static constexpr char PopupAssetKey[] = "AvatarOfferPopup";
  static constexpr char AssetLabel[] = "AvatarOffer";
  // Level attempts, retries too, that must have begun in this run before the offer opens by itself.
  static constexpr int LevelPlayCountThreshold = 2;

  // Throws std::invalid_argument for an offer without items.
  void Configure(std::shared_ptr<const AvatarOfferPurchaseModel> purchaseModel);
  // In the order of the store product's rewards. A reward other than a bundle ends the list: the catalogue's reader
  // leaves such offers out.
  void UpdateBundles();
  AvatarOfferBundle GetBundle(int bundleId) const;

  const std::vector<AvatarOfferBundle>& Bundles() const { return _bundles; }
  // Marks the first bundle of that id as had, until the next configuration.
  void MarkBought(int bundleId);
  // Null until the first configuration.
  const std::shared_ptr<const AvatarOfferPurchaseModel>& PurchaseModel() const { return _purchaseModel; }
  // Null without an offer.
  const std::shared_ptr<Shop::PMPurchaseItem>& BundlesItem() const { return _bundlesItem; }
  DateTime ExpireDate() const { return _expireDate; }

  int Discount() const;
  // The store's price and currency of the product; empty without it.
  std::string FullPrice() const;
  bool IsOfferActive() const;
  bool HasAnyPurchasableItemLeft() const;
  bool IsOfferActiveAndValid() const { return IsOfferActive() && !_bundles.empty(); }

  // Written by the offer's controller alone.
  bool hasOffer = false;
  bool autoShownInSession = false;

 private:
  Inject<Player::TimeModel> _time{this};
  std::vector<AvatarOfferBundle> _bundles;
  std::shared_ptr<Shop::PMPurchaseItem> _bundlesItem;
  std::shared_ptr<const AvatarOfferPurchaseModel> _purchaseModel;
  DateTime _expireDate = MinDateTime;
};

}  // namespace Kelvo::Lumora::Offers
