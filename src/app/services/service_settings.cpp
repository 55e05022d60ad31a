/*
 * Copies the keys and addresses of outside services from a JSON table into plain members, once, at
 * construction.
 */
#include "app/services/service_settings.h"

#include "app/player/json_table.h"
#include "app/startup/build_info.h"

namespace Kelvo::Lumora::Services {

ServiceSettings::ServiceSettings() {
  const nlohmann::json table = Player::LoadTable(*this, "ServiceSettings");
  // Refers into the table, which must therefore outlive it.
  const nlohmann::json& social =
      table.at(App::BuildInfo::IsDevelopmentBuild() ? "social_development" : "social_release");
  // at() throws for a missing entry, so each name must be in the table even if its value is empty.
  adSdkKey = table.at("ad_sdk_key");
  interstitialAdUnitId = table.at("interstitial_ad_unit_id");
  rewardedAdUnitId = table.at("rewarded_ad_unit_id");
  socialAppId = social.at("app_id");
  socialClientToken = social.at("client_token");
  socialGraphAddress = table.at("social_graph_address");
  diagnosticsAddress = table.at("diagnostics_address");
  pushAppId = table.at("push_app_id");
  attributionDeveloperKey = table.at("attribution_developer_key");
}

}  // namespace Kelvo::Lumora::Services
