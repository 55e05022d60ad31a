#pragma once

#include "app/services/notifications/i_one_signal_service.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "platform/notifications.h"

namespace Kelvo::Lumora::Services {

struct ServiceSettings;

// Starts the push SDK, asks for the permission and stores the subscription. The push token is never logged.
class OneSignalService final : public Object, public IOneSignalService, public IInitializable {
 public:
  void Initialize() override;
  void UpdateUserRelatedData(const std::string& userId) override;
  void UpdatePlayerLevelData(int levelId) override;

 private:
  Task<> Start();
  void OnSubscriptionChanged(const std::optional<Platform::PushSubscription>& current,
                             const Platform::PushSubscription& previous);
  void LogSubscription() const;
  void SetTimeZoneTag();

  Inject<Platform::IPushSdk> _sdk{this};
  Inject<ServiceSettings> _settings{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Services
