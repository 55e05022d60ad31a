#pragma once

#include "analytics/analytics_base.h"
#include "meta/ladybug/i_lady_bug_analytics.h"

namespace Kelvo::Platform {
class IAnalyticsSdk;
}

namespace Kelvo::Lumora::LadyBug {
class LadyBugProgressBarModel;
}

namespace Kelvo::Lumora::Analytics {

class FirebaseRecommendedAnalytics;

// Reports the ladybug event. The progress bar's events ("pe_") go straight to the analytics service, without waiting
// for its start or carrying the session; the coins of its steps count as earnings.
class LadyBugAnalytics final : public AnalyticsBase, public LadyBug::ILadyBugAnalytics {
 public:
  static constexpr std::string_view EventType = "ladybug";

  void LogIntroPopupOpen() override;
  void LogRewardWon(const Shop::RewardList& rewards, int finalPoint) override;
  void LogPointWon(int point) override;
  void LogPointLose(int capturedBugs) override;
  void LogPlayOnProgressBar(int capturedBugs, int cost) override;
  void LogPlayOnLeague(int cost, std::string_view location) override;

 private:
  void SendDirect(const std::string& event, Platform::Parameters parameters, std::string_view log);
  Platform::Parameters Head() const;
  Parameter FinalPoint() const;
  void EarnVirtualCurrency(const Shop::RewardList& rewards);

  Lazy<LadyBug::LadyBugProgressBarModel> _progressBar{this};
  Inject<Platform::IAnalyticsSdk> _sdk{this};
  Inject<FirebaseRecommendedAnalytics> _currency{this};
};

}  // namespace Kelvo::Lumora::Analytics
