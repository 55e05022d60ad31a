#pragma once

#include "analytics/analytics_base.h"
#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/ads/i_ad_monetization_controller.h"

namespace Kelvo::Platform {
class IAdSdk;
}

namespace Kelvo::Lumora::Services {

// Reports every step of every ad, its revenue, and the milestones in the number of ads watched.
class AdMonetizationAnalytics final : public Analytics::AnalyticsBase, public IInitializable {
 public:
  void Initialize() override;

 private:
  // A parameter of an event, and the text of the ad that it holds.
  using Field = std::pair<const char*, std::string KelvoAdInfo::*>;

  // `details` ends the log line, and names the ad's texts as the event's parameters do.
  void Report(Event<KelvoAdInfo>& step, std::string tag, std::string eventName, std::vector<Field> fields,
              std::string details);
  void OnAdRevenuePaid(const KelvoAdInfo& ad);
  void PersistAdWatch(const std::string& eventName);

  Inject<IAdMonetizationController> _ads{this};
  Inject<Platform::IAdSdk> _sdk{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Services
