#pragma once

#include "analytics/analytics_base.h"
#include "analytics/currency_locations.h"

namespace Kelvo::Lumora::Analytics {

// Every earning of coins or stars and every spending of coins. Report after the balance has changed.
class FirebaseRecommendedAnalytics final : public AnalyticsBase {
 public:
  static std::string GetEarnLocation(EarnLocation location);
  static std::string GetSpendLocation(SpendLocation location);

  // At the player's next level, unless another is given.
  void EarnVirtualCurrency(EarnLocation location, int64_t coinAmount, std::optional<int> level = {});
  void EarnStarCurrency(EarnLocation location, int64_t starAmount);
  void EarnStarCurrencyFromCardPack(int64_t starAmount) { EarnStarCurrency(EarnLocation::CardCollection, starAmount); }
  void SpendVirtualCurrency(SpendLocation location, int coinAmount, std::optional<std::string> prizeValue = {},
                            std::optional<std::string> prizeType = {});
};

}  // namespace Kelvo::Lumora::Analytics
