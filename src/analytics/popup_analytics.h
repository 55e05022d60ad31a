/*
 * Declares the implementation of the popup events, with the common parameters coming from the
 * analytics base. Its one dependency of its own is the currency report.
 */
#pragma once

#include "analytics/analytics_base.h"
#include "analytics/i_popup_analytics.h"

namespace Kelvo::Lumora::Analytics {

class FirebaseRecommendedAnalytics;

class PopupAnalytics final : public AnalyticsBase, public IPopupAnalytics {
 public:
  void LogVideoMeterPopup(const std::string& action, int videoPoint,
                          std::span<const LiveEvents::IrregularProgressBarPhase> phases, int64_t trackingId) override;
  void EarnVirtualCurrency(const Shop::RewardList& rewards, EarnLocation location) override;
  void LogStoreReviewPopup(bool isRate) override;
  void LogMenuOpen() override;
  void LogMenuClick(const std::string& buttonClick) override;
  void LogRemoveAdOfferPopup(const std::string& action, const ReportedProduct& product) override;

 private:
  // Used by EarnVirtualCurrency alone; the other methods send their events through the base class.
  Inject<FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::Analytics
