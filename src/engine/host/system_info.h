#pragma once

#include <string>

namespace Kelvo::Engine::SystemInfo {

// "Desktop x86_64".
std::string DeviceModel();
// "Linux 6.1.0".
std::string OperatingSystem();

}  // namespace Kelvo::Engine::SystemInfo
