#pragma once

#include "analytics/analytics_base.h"
#include "meta/journey/i_journey_analytics.h"

namespace Kelvo::Lumora::Journey {

class JourneyMainModel;

// The journey's usage events. It only reads.
class JourneyAnalytics final : public Analytics::AnalyticsBase, public IJourneyAnalytics {
 public:
  void StepWinEvent(int completedStep) override;
  void PointEvent() override;
  void ShopOfferEvent(std::string_view action) override;

 private:
  Analytics::Parameter Step() const;
  Analytics::Parameter EventId() const;
  Analytics::Parameter Key() const;

  Inject<JourneyMainModel> _model{this};
};

}  // namespace Kelvo::Lumora::Journey
