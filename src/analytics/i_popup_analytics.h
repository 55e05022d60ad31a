#pragma once

#include <span>
#include <string>

#include "analytics/currency_locations.h"
#include "kit/rewards/reward_base_model.h"

namespace Kelvo::Lumora::LiveEvents {
struct IrregularProgressBarPhase;
}

namespace Kelvo::Lumora::Analytics {

struct ReportedProduct;

// The video meter, the store review, the side menu and the remove-ads offer. An action is "open" or "success".
class IPopupAnalytics {
 public:
  virtual ~IPopupAnalytics() = default;

  virtual void LogVideoMeterPopup(const std::string& action, int videoPoint,
                                  std::span<const LiveEvents::IrregularProgressBarPhase> phases,
                                  int64_t trackingId) = 0;
  // Reports the coins among the rewards.
  virtual void EarnVirtualCurrency(const Shop::RewardList& rewards, EarnLocation location) = 0;
  virtual void LogStoreReviewPopup(bool isRate) = 0;
  virtual void LogMenuOpen() = 0;
  virtual void LogMenuClick(const std::string& buttonClick) = 0;
  virtual void LogRemoveAdOfferPopup(const std::string& action, const ReportedProduct& product) = 0;
};

}  // namespace Kelvo::Lumora::Analytics
