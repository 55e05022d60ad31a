#pragma once

#include "app/shop/model/pm_purchase_model.h"

namespace Kelvo::Lumora::Shop {

struct RemoveAdOfferShopCellData {
  std::shared_ptr<PMPurchaseItem> purchaseItem;
  bool isActive = true;
};

// The place in the shop of the offer that removes ads.
class IShopRemoveAdOfferBundle {
 public:
  virtual ~IShopRemoveAdOfferBundle() = default;

  // Takes effect when the shop next opens.
  virtual void SetRemoveAdOfferShopCellData(RemoveAdOfferShopCellData data) = 0;
  virtual void HideRemoveAdOffer() = 0;

  Event<> PurchasedRemoveAdOffer;
};

}  // namespace Kelvo::Lumora::Shop
