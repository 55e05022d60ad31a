#include "app/services/device/installed_app_tracker_controller.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/device.h"

namespace Kelvo::Lumora::Services {

std::vector<int> InstalledAppTrackerController::GetInstalledApps() const {
  const auto tracked = nlohmann::json::parse(_assets->LoadText("TrackedApps")).get<std::vector<std::string>>();
  std::vector<int> ids;
  for (const std::string& package : _device->PackageNames()) {
    const auto app = std::ranges::find(tracked, package);
    if (app != tracked.end()) ids.push_back(static_cast<int>(app - tracked.begin()) + 1);
  }
  return ids;
}

}  // namespace Kelvo::Lumora::Services
