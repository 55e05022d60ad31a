/*
 * Declares the controller behind IInterstitialAdController, which keeps no state of its own and
 * works through injected models.
 */
#pragma once

#include "app/services/ads/i_interstitial_ad_controller.h"
#include "engine/core.h"

namespace Kelvo::Lumora::Offers {
class IRemoveInterstitialAdOfferController;
}
namespace Kelvo::Lumora::Player {
class AuthModel;
}
namespace Kelvo::Lumora::Tutorials {
class TutorialModel;
}

namespace Kelvo::Lumora::Services {

class AdMonModel;
class AdWatchTask;

class InterstitialAdController final : public Object, public IInterstitialAdController {
 public:
  Task<> TryShowAd(AdMonPlacement placement) override;

 private:
  Inject<AdMonModel> _model{this};
  Inject<AdWatchTask> _adWatchTask{this};
  Inject<Player::AuthModel> _auth{this};
  Inject<Tutorials::TutorialModel> _tutorials{this};
  // May be missing, so it is tested before each use; without it no purchase can block an ad.
  Lazy<Offers::IRemoveInterstitialAdOfferController> _removeAdsOffer{this};
};

}  // namespace Kelvo::Lumora::Services
