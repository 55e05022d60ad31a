#pragma once

#include <string>

#include "engine/runtime/object.h"

namespace Kelvo::Lumora::App {

// What this build calls itself.
struct BuildInfo final : Object {
  static constexpr bool IsProductionBuild() { return true; }
  static constexpr bool IsDevelopmentBuild() { return false; }
  static constexpr bool IsEditor() { return false; }

  // Reads the asset "Build/GooglePlayBuild".
  BuildInfo();

  // "1.0.0(1)".
  std::string VersionText() const;

  std::string versionName;
  int versionCode = 0;
  std::string platform;
  std::string appleStoreId;
};

}  // namespace Kelvo::Lumora::App
