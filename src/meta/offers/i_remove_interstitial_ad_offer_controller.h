#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Offers {

// The offer that ends interstitial ads.
class IRemoveInterstitialAdOfferController {
 public:
  virtual ~IRemoveInterstitialAdOfferController() = default;

  // In this run of the game.
  virtual bool DidPurchaseOffer() const = 0;
  virtual void DidShowAd() = 0;
  // Shows the offer if an ad was shown since the last call, and it is due.
  virtual Task<> TryToShowAfterInterstitial() = 0;
};

}  // namespace Kelvo::Lumora::Offers
