/*
 * Translates a placement into its protocol value, posts it as a watched ad, then logs the outcome
 * and returns it. A placement without a protocol value throws before anything is posted.
 */
#include "kit/ads/ad_mon_seen_web_command.h"

#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Network {
namespace {

using Services::AdMonPlacement;

Wire::PlacementType ToPlacementType(AdMonPlacement placement) {
  // Without a default branch, compilers can warn about an enumerator that was added but not
  // mapped. A number outside the enumeration falls through to the throw.
  switch (placement) {
    case AdMonPlacement::LifeRefill:
      return Wire::PlacementType::LIFE_REFILL;
    case AdMonPlacement::VideoMeter:
      return Wire::PlacementType::VIDEO_METER;
    case AdMonPlacement::LevelEnd:
      return Wire::PlacementType::INTERSTITIAL_LEVEL_END;
    case AdMonPlacement::TownComplete:
      return Wire::PlacementType::INTERSTITIAL_TOWN_COMPLETE;
    case AdMonPlacement::LevelComplete:
      return Wire::PlacementType::LEVEL_COMPLETE_MULTIPLIER;
    case AdMonPlacement::AvatarBundle:
      return Wire::PlacementType::AVATAR_BUNDLE;
    case AdMonPlacement::LuckySpin:
      return Wire::PlacementType::LUCKY_SPIN;
  }
  throw std::out_of_range("placement");
}

}  // namespace

Task<WebResult> AdMonSeenWebCommand::Send(AdMonPlacement placement, int bundleId) {
  Wire::AdMonSeenRequestT request;
  request.placement_type = ToPlacementType(placement);
  if (placement == AdMonPlacement::AvatarBundle) {
    request.extra_data = std::make_unique<Wire::PlacementExtraDataT>();
    request.extra_data->bundle_id = bundleId;
  }
  KelvoLogger::Info("[AdMonSeenWebCommand] start {0}", EnumNamePlacementType(request.placement_type));
  // The request is moved away here, so the log line that reads its placement type has to come
  // first.
  const WebResult result = co_await PostRaw("/ad-watched", std::move(request));
  LogOutcome(result);
  // A failed call is returned like a successful one, so the caller has to test the result.
  co_return result;
}

}  // namespace Kelvo::Lumora::Network
