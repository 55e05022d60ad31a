#pragma once

#include <string>
#include <vector>

#include "analytics/analytics_base.h"

namespace Kelvo::Lumora {
namespace Offers {
struct AvatarOfferBundle;
}
namespace Shop {
struct PMPurchaseItem;
}
}  // namespace Kelvo::Lumora

namespace Kelvo::Lumora::Analytics {

// The avatar offer's event "avatar_offer": its opening, and each purchase, of all bundles in the store or of one for
// coins.
class AvatarOfferAnalytics final : public AnalyticsBase {
 public:
  // "3;7;12;" for bundles 3, 7 and 12.
  static std::string GetBundleIds(const std::vector<Offers::AvatarOfferBundle>& bundles);
  // The same, of those still for sale.
  static std::string GetPurchasableBundleIds(const std::vector<Offers::AvatarOfferBundle>& bundles);

  void LogAvatarOfferOpen(const Shop::PMPurchaseItem& purchaseItem,
                          const std::vector<Offers::AvatarOfferBundle>& bundles);
  void LogAvatarOfferPurchaseAll(const Shop::PMPurchaseItem& purchaseItem,
                                 const std::vector<Offers::AvatarOfferBundle>& bundles);
  void LogAvatarOfferCoin(int64_t cost, int bundleId);

 private:
  void LogStorePrice(const char* method, const char* action, const Shop::PMPurchaseItem& purchaseItem,
                     std::string prize);
};

}  // namespace Kelvo::Lumora::Analytics
