#pragma once

#include "analytics/analytics_base.h"
#include "app/shop/model/shop_placement.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/rewards/reward_base_model.h"
#include "kit/store/i_purchase_service.h"

namespace Kelvo::Lumora::Analytics {

// A store product with what it grants.
struct ReportedProduct : Services::PurchaseItem {
  Shop::RewardList rewards;
};

// Store purchases and openings of the shop.
class MonetizationAnalytics final : public AnalyticsBase {
 public:
  static std::string GeneratePlacement(Shop::ShopPlacement placement);

  // After the rewards have been applied. The product is null if the catalogue does not have it.
  void PurchaseSuccess(Shop::ShopPlacement placement, const ReportedProduct* product,
                       const Services::PurchaseResult& result);
  void PurchaseFail(Shop::ShopPlacement placement, const ReportedProduct* product,
                    const Services::PurchaseResult& result);
  void ShopOpen(Shop::ShopPlacement placement);

 private:
  void LogPurchase(const std::string& event, Shop::ShopPlacement placement, const ReportedProduct* product,
                   bool isRetry, int isTest);

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Analytics
