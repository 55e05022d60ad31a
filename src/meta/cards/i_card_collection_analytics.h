#pragma once

#include <string_view>

#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::Cards {

class ICardCollectionAnalytics {
 public:
  virtual ~ICardCollectionAnalytics() = default;

  virtual void LogEventCollectionOpen(std::string_view location) = 0;
  // Reports each card pack among the rewards.
  virtual void LogPossibleCardPackWin(const Shop::RewardList& rewards, std::string_view location) = 0;
};

}  // namespace Kelvo::Lumora::Cards
