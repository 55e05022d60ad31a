/*
 * Turns the configured offer into the list of bundles that the popup shows. Each avatar reward of
 * the first item is matched by id against the bundles sold for coins, and the activity check then
 * reads that list together with the clock and the controller's flag.
 */
#include "meta/offers/model/avatar_offer_model.h"

#include <stdexcept>

#include "app/shop/model/pm_purchase_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/time/time_model.h"
#include "meta/offers/model/pm_popup_offer.h"

namespace Kelvo::Lumora::Offers {

std::string AvatarOfferBundle::ToString() const {
  return fmt::format("BundleId: {0}, Price: {1} CanBuy: {2}", bundleId, price, BoolText(canBuy));
}

// The check comes before any assignment, so a rejected offer leaves the earlier one in place.
void AvatarOfferModel::Configure(std::shared_ptr<const AvatarOfferPurchaseModel> purchaseModel) {
  if (!purchaseModel || purchaseModel->items.empty()) throw std::invalid_argument("an avatar offer without items");
  _purchaseModel = std::move(purchaseModel);
  _expireDate = _purchaseModel->expireDate;
  _bundlesItem = _purchaseModel->items.front();
  UpdateBundles();
}

void AvatarOfferModel::UpdateBundles() {
  _bundles.clear();
  if (!_bundlesItem) return;
  for (const Shop::RewardBaseModel& reward : _bundlesItem->RawRewards()) {
    if (reward.type != Shop::PMPurchaseItemType::Avatar) return;
    _bundles.push_back(GetBundle(reward.bundleId));
  }
}

// A bundle missing from the coin list counts as had. With bundle 7 listed at 300 coins and rewards
// 7 and 9, the result is 7 for sale at 300 and 9 had at price 0.
AvatarOfferBundle AvatarOfferModel::GetBundle(int bundleId) const {
  if (_purchaseModel) {
    for (const PurchasableBundle& entry : _purchaseModel->purchasableBundles) {
      if (entry.bundleId == bundleId) return AvatarOfferBundle::ForSale(bundleId, entry.cost.amount);
    }
  }
  return AvatarOfferBundle::Had(bundleId);
}

void AvatarOfferModel::MarkBought(int bundleId) {
  const auto bundle = std::ranges::find(_bundles, bundleId, &AvatarOfferBundle::bundleId);
  // Only the list changes, so another UpdateBundles would put the bundle back on sale.
  if (bundle != _bundles.end()) *bundle = AvatarOfferBundle::Had(bundleId);
}

int AvatarOfferModel::Discount() const { return _bundlesItem ? _bundlesItem->discountRate : 0; }

std::string AvatarOfferModel::FullPrice() const { return _bundlesItem ? _bundlesItem->FullPrice() : ""; }

bool AvatarOfferModel::HasAnyPurchasableItemLeft() const {
  return std::ranges::any_of(_bundles, &AvatarOfferBundle::canBuy);
}

bool AvatarOfferModel::IsOfferActive() const {
  return _purchaseModel && _purchaseModel->expireDate > _time->Now() && HasAnyPurchasableItemLeft() && hasOffer;
}

}  // namespace Kelvo::Lumora::Offers
