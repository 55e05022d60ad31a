#pragma once

#include <string_view>

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics {
 public:
  virtual ~IJourneyAnalytics() = default;

  // The step that a won level has just completed.
  virtual void StepWinEvent(int completedStep) = 0;
  // A won level's point.
  virtual void PointEvent() = 0;
  // The pass was shown in the shop ("open"), or tapped there ("click").
  virtual void ShopOfferEvent(std::string_view action) = 0;
};

}  // namespace Kelvo::Lumora::Journey
