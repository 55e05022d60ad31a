/*
 * Decides whether an interstitial may be shown, shows it and reports the watch. The checks run in
 * order and end the call quietly at the first that fails: tutorial, availability, bought ad
 * removal, then the limits of the placement. Only an ad that was shown to an authenticated player
 * is reported.
 */
#include "app/services/ads/interstitial_ad_controller.h"

#include "app/player/auth_model.h"
#include "foundation/log/kelvo_logger.h"
#include "kit/ads/ad_mon_model.h"
#include "kit/ads/ad_tasks.h"
#include "meta/offers/i_remove_interstitial_ad_offer_controller.h"
#include "tutorials/tutorial_model.h"

namespace Kelvo::Lumora::Services {

namespace {

std::string PlacementText(AdMonPlacement placement) {
  switch (placement) {
    case AdMonPlacement::LifeRefill:
      return AdMonetizationConstants::LifeRefill;
    case AdMonPlacement::LevelEnd:
      return AdMonetizationConstants::LevelEnd;
    case AdMonPlacement::TownComplete:
      return AdMonetizationConstants::TownComplete;
    // Other placements have no text here and give an empty one.
    default:
      return {};
  }
}

}  // namespace

Task<> InterstitialAdController::TryShowAd(AdMonPlacement placement) {
  if (!_tutorials->IsFirstLevelTutorialCompleted() || !_model->IsInterstitialAdAvailable()) co_return;
  if (_removeAdsOffer && _removeAdsOffer->DidPurchaseOffer()) co_return;
  const Ref<AdPlacementModel> limits = _model->GetPlacementModel(placement);
  if (!limits) co_return;
  const bool canWatch = limits->CanWatchAd();
  KelvoLogger::Info("[InterstitialAdController][TryShowAd] CanWatchAd: {0}, source: {1}", BoolText(canWatch),
                    EnumName(placement));
  if (!canWatch) co_return;

  const bool didShow = co_await Make<ShowInterstitialTask>(PlacementText(placement))->Execute();
  KelvoLogger::Info("[InterstitialAdController][TryShowAd] DidShow: {0}", BoolText(didShow));
  if (!didShow || !_auth->IsAuthenticated()) co_return;
  // The task is a shared member, so the placement must be set before each Execute, or the previous
  // one would be reported.
  _adWatchTask->placement = placement;
  co_await _adWatchTask->Execute();
  // Told only after the watch has been reported, and only if the offer controller exists.
  if (_removeAdsOffer) _removeAdsOffer->DidShowAd();
}

}  // namespace Kelvo::Lumora::Services
