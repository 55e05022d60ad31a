#pragma once

#include <cstdint>

namespace Kelvo::Lumora::Analytics {

// The wheel of the lucky spin: its opening, each paid spin and the prize.
class ILuckySpinAnalytics {
 public:
  virtual ~ILuckySpinAnalytics() = default;

  // The coins that a spin cost.
  virtual void SpendVirtualCurrencyEvent(int64_t coinAmount) = 0;
  // The prize, when the wheel has shown it: a card pack's report, or the coins earned.
  virtual void ClaimRewardEvent() = 0;
  virtual void OpenEvent() = 0;
  // The spin has been paid for, before the wheel turns.
  virtual void SuccessEvent() = 0;
};

}  // namespace Kelvo::Lumora::Analytics
