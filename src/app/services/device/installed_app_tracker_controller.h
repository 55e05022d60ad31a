#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core.h"

namespace Kelvo::Platform {
class IInstalledApps;
}

namespace Kelvo::Lumora::Services {

// Finds which of the games in the table "TrackedApps" are on the device.
class InstalledAppTrackerController final : public Object {
 public:
  // Their ids, which count from 1, in the order that the device lists them.
  std::vector<int> GetInstalledApps() const;

 private:
  Inject<Platform::IInstalledApps> _device{this};
  Inject<AssetStore> _assets{this};
};

}  // namespace Kelvo::Lumora::Services
