#pragma once

#include "platform/analytics.h"

namespace Kelvo::Lumora::Services {

struct PurchaseItem;
struct PurchaseResult;

// Reports milestones and purchases to the attribution service.
class IAppsFlyerService {
 public:
  virtual ~IAppsFlyerService() = default;

  virtual void LogEvent(const std::string& eventName, const Platform::Parameters& data = {}) = 0;
  // Test purchases are not reported.
  virtual void LogPurchaseSuccess(const PurchaseItem& product, const PurchaseResult& result) = 0;
};

}  // namespace Kelvo::Lumora::Services
