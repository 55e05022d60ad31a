/*
 * Reads the build's details from a JSON table; at throws for a missing key, so the table must hold
 * all four or construction fails.
 */
#include "app/startup/build_info.h"

#include "app/player/json_table.h"

namespace Kelvo::Lumora::App {

BuildInfo::BuildInfo() {
  const auto info = Player::LoadTable(*this, "Build/GooglePlayBuild");
  info.at("versionName").get_to(versionName);
  info.at("versionCode").get_to(versionCode);
  info.at("platform").get_to(platform);
  info.at("appleStoreId").get_to(appleStoreId);
}

std::string BuildInfo::VersionText() const { return fmt::format("{0}({1})", versionName, versionCode); }

}  // namespace Kelvo::Lumora::App
