#pragma once

#include "engine/runtime/task.h"

namespace Kelvo::Lumora::Offers {

// The offer that ends interstitial ads.
class IRemoveInterstitialAdOfferController {
 public:
  virtual ~IRemoveInterstitialAdOfferController() = default;

  // Shows the offer if an ad was shown since the last call, and it is due.
  virtual Task<> TryToShowAfterInterstitial() = 0;
  // Ends when the popup has been dismissed, or at once if it does not show. Only an automatic show is counted.
  virtual Task<> Show(bool autoShow) = 0;
  virtual void DidShowAd() = 0;
  // In this run of the game.
  virtual bool DidPurchaseOffer() const = 0;
};

}  // namespace Kelvo::Lumora::Offers
