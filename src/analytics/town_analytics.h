#pragma once

#include "analytics/analytics_base.h"

namespace Kelvo::Lumora::Town {
struct TownItemModel;
}

namespace Kelvo::Lumora::Analytics {

class TownAnalytics final : public AnalyticsBase {
 public:
  void TownStart();
  void TownComplete();
  // After the item's level has been raised and before the hammers are taken.
  void ItemUpgrade(const Town::TownItemModel& item, bool result);
  void ItemUpgradeFailed(const Town::TownItemModel& item) { ItemUpgrade(item, false); }
};

}  // namespace Kelvo::Lumora::Analytics
