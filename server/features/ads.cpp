#include <nlohmann/json.hpp>
#include <set>

#include "protocol/messages.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

struct AdSettings {
  AdMonConfigT config;
  int interstitialsFromLevel = 0;
};

AdSettings ReadAdSettings(const Json& table) {
  AdSettings settings;
  AdMonConfigT& config = settings.config;
  // The two fields' names are swapped in the protocol.
  config.life_refill_limit = table.at("life_refill").at("lives_per_ad");
  config.life_refill_amount = table.at("life_refill").at("ads");
  config.level_complete_multiplier_limit = table.at("win_multiplier").at("ads");
  config.level_complete_multiplier_rate = table.at("win_multiplier").at("rate");

  const Json& interstitials = table.at("interstitials");
  settings.interstitialsFromLevel = interstitials.at("from_level");
  config.interstitial_ad_time_delay_seconds = interstitials.at("seconds_between");
  config.level_end_interstitial_sequential_ad_level_count = interstitials.at("levels_between");
  config.level_end_interstitial_limit = interstitials.at("after_levels");
  config.town_complete_interstitial_limit = interstitials.at("after_towns");
  // Makes the game ask again on reaching that level.
  config.placement_data.push_back(Boxed(
      PlacementDataT{.type = PlacementType::INTERSTITIAL_LEVEL_END, .minimum_level = settings.interstitialsFromLevel}));
  return settings;
}

// An ad watched for an avatar bundle counts towards the bundle's price, so only a bundle that the shop sells for ads
// keeps a count.
AdMonEligibilityResponseT CountAd(Call& call, const AdMonSeenRequestT& request, const std::set<int>& adPricedBundles) {
  if (request.placement_type == PlacementType::AVATAR_BUNDLE) {
    if (!request.extra_data) throw Refusal::Invalid("The ad names no avatar bundle");
    if (!adPricedBundles.contains(request.extra_data->bundle_id)) {
      throw Refusal::Invalid("No avatar bundle of that id is sold for ads");
    }
    call.CountUp(AvatarAdsTally(request.extra_data->bundle_id));
  }
  call.CountUp(fmt::format("ads at {}", EnumNamePlacementType(request.placement_type)));
  return {.eligible = true};
}

}  // namespace

void AddAds(const Setup& setup) {
  AdSettings settings;
  setup.ReadTable("ads", [&](const Json& table) { settings = ReadAdSettings(table); });
  // The video meter and the lucky spin ask for their states again at their placements' milestones, so a player who
  // reaches an unlock level meets the event without starting the game again.
  setup.ReadTable("events", [&](const Json& table) {
    for (const auto& [name, type] :
         {std::pair{"VIDEO_METER", PlacementType::VIDEO_METER}, std::pair{"LUCKY_SPIN", PlacementType::LUCKY_SPIN}}) {
      if (const auto event = table.find(name); event != table.end()) {
        settings.config.placement_data.push_back(
            Boxed(PlacementDataT{.type = type, .minimum_level = event->at("from_level").get<int>()}));
      }
    }
  });

  setup.router.On<AdMonAvailableRequestT>("/ad-mon-available", [settings](Call& call, const auto& request) {
    AdMonAvailableResponseT response;
    response.rewarded_ads_available = true;
    // On reaching a level the game asks with the one that it has just won.
    // Compared as it comes, as a forged level may be the largest that the field holds.
    const bool isFarEnough = request.current_level >= settings.interstitialsFromLevel - 1;
    // The game forgets the remove-ads purchase when it quits.
    response.interstitial_ads_available = isFarEnough && !call.Tally(AdsRemovedTally);
    response.config = Boxed(settings.config);
    return response;
  });
  std::set<int> adPricedBundles;
  setup.ReadTable("shop", [&](const Json& table) {
    for (const Json& bundle : table.at("avatar_bundles")) {
      if (ReadCost(bundle).cost_type == CostType::AD) adPricedBundles.insert(bundle.at("id").get<int>());
    }
  });
  setup.router.On<AdMonSeenRequestT>("/ad-watched", [adPricedBundles](Call& call, const auto& request) {
    return CountAd(call, request, adPricedBundles);
  });
}

}  // namespace Kelvo::Server
