/*
 * Formats fields of the kernel's uname answer into short texts, asking afresh on each call.
 */
#include "engine/host/system_info.h"

#include <sys/utsname.h>

namespace Kelvo::Engine::SystemInfo {
namespace {

utsname Describe() {
  // Zeroed so that a failed uname leaves empty fields, and DeviceModel then gives just "Desktop ".
  utsname system{};
  uname(&system);
  return system;
}

}  // namespace

std::string DeviceModel() { return fmt::format("Desktop {0}", Describe().machine); }

std::string OperatingSystem() { return fmt::format("{0} {1}", Describe().sysname, Describe().release); }

}  // namespace Kelvo::Engine::SystemInfo
