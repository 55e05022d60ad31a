#pragma once

#include "app/services/analytics/i_apps_flyer_service.h"
#include "app/services/analytics/i_firebase_controller.h"
#include "engine/core.h"

namespace Kelvo::Testing {

// The analytics services, for tests that only need the reports to go somewhere.
struct NoReports final : Object, Lumora::Services::IAppsFlyerService, Lumora::Services::IFirebaseController {
  Task<bool> AwaitInitializationTask() override { return Completed(true); }
  void LogUserIdToFirebase(int64_t) override {}
  void LogEvent(std::string, Platform::Parameters) override {}
  void RecordException(std::string) override {}
  void LogEvent(const std::string&, const Platform::Parameters&) override {}
  void LogPurchaseSuccess(const Lumora::Services::PurchaseItem&, const Lumora::Services::PurchaseResult&) override {}
};

}  // namespace Kelvo::Testing
