#pragma once

#include "analytics/analytics_base.h"
#include "analytics/i_lucky_spin_analytics.h"

namespace Kelvo::Lumora::LiveEvents {
class LuckySpinModel;
}

namespace Kelvo::Lumora::Cards {
class ICardCollectionAnalytics;
}

namespace Kelvo::Lumora::Analytics {

class FirebaseRecommendedAnalytics;

// "lucky_spin", with the price of the current stage and the event's id as its tracking id.
class LuckySpinAnalytics final : public AnalyticsBase, public ILuckySpinAnalytics {
 public:
  void SpendVirtualCurrencyEvent(int64_t coinAmount) override;
  void ClaimRewardEvent() override;
  void OpenEvent() override;
  void SuccessEvent() override;

 private:
  Platform::Parameters Common(const char* action) const;

  Inject<FirebaseRecommendedAnalytics> _firebase{this};
  Inject<LiveEvents::LuckySpinModel> _luckySpinModel{this};
  Inject<Cards::ICardCollectionAnalytics> _cardCollectionAnalytics{this};
};

}  // namespace Kelvo::Lumora::Analytics
