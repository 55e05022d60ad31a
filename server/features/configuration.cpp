/*
 * Answers the game's request for its settings and its sync of test groups. The settings are
 * converted from their table once, during setup, and each request gets a copy of that result; the
 * sync keeps no state and returns what it was sent.
 */
#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

FetchGameConfigResponseT ReadConfiguration(const Json& table) {
  FetchGameConfigResponseT config;
  // at() throws on a missing key, so an incomplete table fails here rather than yielding a
  // default.
  config.max_level = table.at("max_level");
  config.max_town = table.at("max_town");
  table.at("tracked_levels").get_to(config.level_fail_tracking);
  // Each key is an enumerator's name and each value its cost in coins.
  for (const auto& cost : table.at("booster_costs").items()) {
    const BoosterType type = ValueNamed(cost.key(), EnumValuesBoosterType(), EnumNameBoosterType);
    config.booster_costs.push_back(Boxed(BoosterCostT{.booster_type = type, .coin_cost = cost.value()}));
  }
  for (const auto& unlock : table.at("feature_unlocks").items()) {
    const FeatureUnlockType type = ValueNamed(unlock.key(), EnumValuesFeatureUnlockType(), EnumNameFeatureUnlockType);
    config.feature_unlock_config.push_back(Boxed(FeatureUnlockT{.type = type, .level = unlock.value()}));
  }
  return config;
}

// No test runs here, so players stay in the groups that they have.
ABFeatureGroupSyncResponseT EchoGroups(Call&, ABFeatureGroupSyncRequestT request) {
  ABFeatureGroupSyncResponseT response;
  response.groups = std::move(request.groups);
  return response;
}

}  // namespace

void AddConfiguration(const Setup& setup) {
  FetchGameConfigResponseT config;
  // This must fill `config` before the route below is registered, because the handler captures a
  // copy.
  setup.ReadTable("configuration", [&](const Json& table) { config = ReadConfiguration(table); });
  // The game asks after a failed login as well.
  setup.router.On<FetchGameConfigRequestT>(
      "/fetch-game-config", [config](Call&, const auto&) { return config; }, Access::Anyone);
  setup.router.On<ABFeatureGroupSyncRequestT>("/ab-feature-group/sync", EchoGroups);
}

}  // namespace Kelvo::Server
