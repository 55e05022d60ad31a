#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "kit/ads/i_ad_monetization_controller.h"
#include "platform/ads.h"

namespace Kelvo::Lumora::Services {

// Keeps one ad of a format loaded, retrying ever more slowly, and reports its steps as the game's ad events.
class MaxAdController : public Object {
 public:
  bool IsAdReady() const { return _unit.IsReady(); }

 protected:
  // What log lines call an ad of this format, and its type in the events.
  struct Wording {
    std::string_view type, load, loaded, loadFailed, ad, displayFailed;
  };

  // Starts the first load. `events` must outlive this.
  MaxAdController(Platform::IAdUnit& unit, AdEvents& events, const Wording& wording);

  void Load();
  KelvoAdInfo GetAdInfo(std::string_view placement) const;
  KelvoAdInfo GetAdInfo(const Platform::AdDescription& ad, std::string_view placement) const;

  Platform::IAdUnit& _unit;
  AdEvents& _events;
  std::string _placement;
  std::string _trackingId;
  std::string _loadedNetwork;

 private:
  void OnLoaded(const Platform::AdDescription& ad);
  void OnLoadFailed(const Platform::AdError& error);
  void OnDisplayFailed(const Platform::AdError& error, const Platform::AdDescription& ad);

  Inject<Platform::IAdSdk> _sdk{this};
  Wording _wording;
  int _retryAttempt = 0;
};

class MaxInterstitialAdController final : public MaxAdController {
 public:
  MaxInterstitialAdController(Platform::IAdUnit& unit, AdEvents& events);

  void ShowInterstitial(std::string_view placement);

 private:
  void OnHidden(const Platform::AdDescription& ad);
};

// Also remembers, in the player's stored values, the placement that has earned a reward which the game has not
// consumed.
class MaxRewardedAdController final : public MaxAdController {
 public:
  MaxRewardedAdController(Platform::IAdUnit& unit, AdEvents& events);

  void ShowRewardedAd(std::string_view placement);
  bool IsGrantedRewardedAd(std::string_view placement) const;
  bool ConsumeRewardedAd(std::string_view placement);

 private:
  void OnRewardReceived(const Platform::AdDescription& ad);
  void OnHidden(const Platform::AdDescription& ad);
  void SetGrantedRewardedAd(std::string_view placement);

  Inject<IDataPersistenceWithDeletionList> _persistence{this};
  std::string _rewardedTrackingId;
};

}  // namespace Kelvo::Lumora::Services
