#pragma once

#include "engine/runtime/task.h"
#include "kit/ads/ad_mon_placement.h"

namespace Kelvo::Lumora::Services {

class IInterstitialAdController {
 public:
  virtual ~IInterstitialAdController() = default;

  // Shows an interstitial if one is allowed and ready, and ends once it has been closed and reported.
  virtual Task<> TryShowAd(AdMonPlacement placement) = 0;
};

}  // namespace Kelvo::Lumora::Services
