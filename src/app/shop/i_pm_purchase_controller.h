#pragma once

#include "analytics/currency_locations.h"
#include "app/shop/model/pm_purchase_model.h"
#include "app/shop/model/shop_placement.h"

namespace Kelvo::Lumora::Shop {

// Purchases for money, from the store's sheet to the saved player.
class IPMPurchaseController {
 public:
  virtual ~IPMPurchaseController() = default;

  // Refreshes the catalogue and its prices. True if the store reported a product.
  virtual Task<bool> UpdatePurchaseItems() = 0;
  // What the next purchase is reported under.
  virtual void SetEarnLocation(Analytics::EarnLocation location, ShopPlacement placement) = 0;
  // `offerId` names the popup offer that sells it, or the journey season that a pass is for, if there is one.
  virtual void Purchase(ShopPlacement placement, const std::string& sku, std::int64_t offerId = 0) = 0;

  Event<> OnProductsFetched;
  // Both name the product first, since an earlier purchase may be delivered again at any time. A success also has the
  // catalogue's item, if there is one, and what the player has been given.
  Event<std::string, std::shared_ptr<PMPurchaseItem>, RewardList> OnSuccess;
  Event<std::string> OnFailure;
};

}  // namespace Kelvo::Lumora::Shop
