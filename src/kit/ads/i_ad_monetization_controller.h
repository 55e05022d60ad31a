#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/event.h"

namespace Kelvo::Lumora::Services {

namespace AdMonetizationConstants {
// The types of ad.
inline constexpr char Rewarded[] = "rewarded";
inline constexpr char Interstitial[] = "interstitial";
// The placements.
inline constexpr char VideoMeter[] = "video_meter";
inline constexpr char LifeRefill[] = "life_refill";
inline constexpr char LevelEnd[] = "level_end";
inline constexpr char TownComplete[] = "town_complete";
inline constexpr char CarRaceRetry[] = "cr_retry";
inline constexpr char AvatarBundle[] = "avatar_profile";
inline constexpr char LevelComplete[] = "level_complete";
inline constexpr char LuckySpin[] = "lucky_spin";
}  // namespace AdMonetizationConstants

// What an ad event knows; the rest is empty.
struct KelvoAdInfo {
  std::string country;
  std::string adType;
  // Shared by all events of one ad.
  std::string trackingId;
  std::string network;
  std::string failReason;
  std::string placement;
  std::string revenue;
  double rawRevenue = 0;
  std::string adUnit;
  std::string adFormat;
};

// A shown rewarded ad ends with exactly one of `AdComplete`, `AdClose` and `AdShowFail`. A closed interstitial raises
// `AdComplete` and then `AdClose`.
struct AdEvents {
  Event<KelvoAdInfo> AdDownloadStarted;
  Event<KelvoAdInfo> AdDownloadReady;
  Event<KelvoAdInfo> AdDownloadFail;
  // A rewarded ad was asked for, ready or not.
  Event<KelvoAdInfo> AdShow;
  Event<KelvoAdInfo> AdShowFail;
  Event<KelvoAdInfo> AdStart;
  Event<KelvoAdInfo> AdClick;
  Event<KelvoAdInfo> AdComplete;
  Event<KelvoAdInfo> AdClose;
  Event<KelvoAdInfo> AdRevenuePaid;
};

// The game's one entry to advertising. Features show ads through the tasks of "ad_tasks.h".
class IAdMonetizationController : public AdEvents {
 public:
  virtual ~IAdMonetizationController() = default;

  virtual bool IsSDKInitialized() const = 0;
  virtual bool IsRewardedAdReady() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowRewardedAd(std::string_view placement) = 0;
  virtual void ShowInterstitial(std::string_view placement) = 0;
  // An earned reward is kept until it is consumed or the next rewarded ad is asked for.
  virtual bool IsGrantedRewardedAd(std::string_view placement) const = 0;
  virtual bool ConsumeRewardedAd(std::string_view placement) = 0;
};

}  // namespace Kelvo::Lumora::Services
