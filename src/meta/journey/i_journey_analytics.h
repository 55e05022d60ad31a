#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics {
 public:
  virtual ~IJourneyAnalytics() = default;

  // The scene has opened.
  virtual void OpenEvent() = 0;
  // The step that a won level has just completed.
  virtual void StepWinEvent(int completedStep) = 0;
  // A won level's point.
  virtual void PointEvent() = 0;
  // The pass's popup has been shown from `location`.
  virtual void GoldPassOpenEvent(std::string_view location) = 0;
  // A pass was bought: `passType` "gold" or "ultimate", at the store's price.
  virtual void GoldPassSuccessEvent(std::string_view location, std::string_view passType, std::string_view price,
                                    std::string_view currency) = 0;
  // One reward of the road was claimed by its own tap.
  virtual void CollectEvent(int rewardId) = 0;
  // A collect-all gave these rewards.
  virtual void CollectAllEvent(const std::vector<int>& collectedIds) = 0;
  virtual void GoldChestWinEvent(std::int64_t amount) = 0;
  // The pass was shown in the shop ("open"), or tapped there ("click").
  virtual void ShopOfferEvent(std::string_view action) = 0;
};

}  // namespace Kelvo::Lumora::Journey
