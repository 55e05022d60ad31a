#pragma once

#include "analytics/analytics_base.h"
#include "kit/rewards/reward_base_model.h"
#include "meta/journey/i_journey_analytics.h"

namespace Kelvo::Lumora::Analytics {
class FirebaseRecommendedAnalytics;
}
namespace Kelvo::Lumora::Cards {
class ICardCollectionAnalytics;
}
namespace Kelvo::Lumora::Player {
class TimeModel;
}

namespace Kelvo::Lumora::Journey {

class JourneyMainModel;

// The journey's usage events. It only reads.
class JourneyAnalytics final : public Analytics::AnalyticsBase, public IJourneyAnalytics {
 public:
  void OpenEvent() override;
  void StepWinEvent(int completedStep) override;
  void PointEvent() override;
  void GoldPassOpenEvent(std::string_view location) override;
  void GoldPassSuccessEvent(std::string_view location, std::string_view passType, std::string_view price,
                            std::string_view currency) override;
  void CollectEvent(int rewardId) override { CollectEvent("collect", rewardId); }
  void CollectAllEvent(const std::vector<int>& collectedIds) override;
  void GoldChestWinEvent(std::int64_t amount) override;
  void ShopOfferEvent(std::string_view action) override;

 private:
  void CollectEvent(std::string_view buttonType, int rewardId);
  // A claimed reward's coins count as coins earned on the journey, and its card packs as packs won there.
  void LogRewardClaimAnalytics(const Shop::RewardList& rewards);
  void EarnVirtualCurrencyEvent(const Shop::RewardList& rewards);
  // In whole hours, rounded up: 0 or below once the season is over.
  double GetRemainingTime() const;
  Analytics::Parameter RemainingTime() const { return {"remaining_time", GetRemainingTime()}; }
  Analytics::Parameter Step() const;
  Analytics::Parameter EventId() const;
  Analytics::Parameter Key() const;

  Inject<JourneyMainModel> _model{this};
  Inject<Analytics::FirebaseRecommendedAnalytics> _currency{this};
  Inject<Cards::ICardCollectionAnalytics> _cards{this};
  Inject<Player::TimeModel> _time{this};
};

}  // namespace Kelvo::Lumora::Journey
