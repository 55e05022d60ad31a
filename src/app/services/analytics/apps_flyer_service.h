#pragma once

#include "app/services/analytics/i_apps_flyer_service.h"

namespace Kelvo::Lumora::Player {
class DeviceIdRetrievalTask;
}

namespace Kelvo::Lumora::Services {

struct ServiceSettings;

// Starts the attribution SDK. What that tells about the install is only logged.
class AppsFlyerService final : public Object, public IAppsFlyerService, public IInitializable {
 public:
  void Initialize() override;
  void LogEvent(const std::string& eventName, const Platform::Parameters& data = {}) override;
  void LogPurchaseSuccess(const PurchaseItem& product, const PurchaseResult& result) override;

 private:
  void ListenToConversions();

  Inject<Platform::IAttributionSdk> _sdk{this};
  Inject<ServiceSettings> _settings{this};
  Inject<Player::DeviceIdRetrievalTask> _deviceId{this};
};

}  // namespace Kelvo::Lumora::Services
