#pragma once

#include <string_view>

namespace Kelvo::Lumora::Journey {

class IJourneyAnalytics {
 public:
  virtual ~IJourneyAnalytics() = default;

  // The pass was shown in the shop ("open"), or tapped there ("click").
  virtual void ShopOfferEvent(std::string_view action) = 0;
};

}  // namespace Kelvo::Lumora::Journey
