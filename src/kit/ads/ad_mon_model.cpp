/*
 * Spreads the server's ad settings over four placement models and passes confirmed watches on to
 * them. SetValue updates models that exist and builds those that do not, which is how counts
 * survive a new configuration. A null configuration drops the models and their counts with them.
 */
#include "kit/ads/ad_mon_model.h"

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Services {

void AdMonModel::SetValue(bool isRewardedAdAvailable, bool isInterstitialAdAvailable,
                          const Wire::AdMonConfigT* config) {
  _initialized = true;
  _isRewardedAdAvailable = isRewardedAdAvailable;
  _isInterstitialAdAvailable = isInterstitialAdAvailable;
  // Comes before the early return, so that milestones of an earlier configuration do not outlast
  // it.
  _levelMilestonesToCheck.clear();
  if (!config) {
    _lifeRefill = nullptr;
    _townComplete = nullptr;
    _levelEnd = nullptr;
    _levelComplete = nullptr;
    return;
  }
  // The server means these two against their names: the amount limits the watches, the limit counts the lives.
  Fill(_lifeRefill, config->life_refill_amount, static_cast<int8_t>(config->life_refill_limit));
  Fill(_townComplete, config->town_complete_interstitial_limit, config->interstitial_ad_time_delay_seconds);
  Fill(_levelEnd, config->level_end_interstitial_limit, config->level_end_interstitial_sequential_ad_level_count,
       config->interstitial_ad_time_delay_seconds);
  Fill(_levelComplete, config->level_complete_multiplier_limit, config->level_complete_multiplier_rate);
  for (const auto& placement : config->placement_data) _levelMilestonesToCheck.insert(placement->minimum_level);
}

void AdMonModel::AdWatched(AdMonPlacement placementType) {
  // The four models come and go together.
  if (!_lifeRefill) return;
  // Both interstitial delays restart after any watched ad, even one such as LuckySpin that is
  // counted nowhere below.
  _levelEnd->RestartDelay();
  _townComplete->RestartDelay();
  switch (placementType) {
    case AdMonPlacement::LifeRefill:
    case AdMonPlacement::LevelEnd:
    case AdMonPlacement::TownComplete:
      return GetPlacementModel(placementType)->AdWatched();
    // Goes to its model directly, because GetPlacementModel throws for this placement.
    case AdMonPlacement::LevelComplete:
      return _levelComplete->AdWatched();
    default:
      return;
  }
}

Ref<AdPlacementModel> AdMonModel::GetPlacementModel(AdMonPlacement placementType) const {
  switch (placementType) {
    case AdMonPlacement::LifeRefill:
      return _lifeRefill;
    case AdMonPlacement::LevelEnd:
      return _levelEnd;
    case AdMonPlacement::TownComplete:
      return _townComplete;
    default:
      throw std::out_of_range("placementType");
  }
}

std::string AdMonModel::ToString() const {
  return fmt::format("IsRewardedAdAvailable: {0}, IsInterstitialAdAvailable: {1}", BoolText(_isRewardedAdAvailable),
                     BoolText(_isInterstitialAdAvailable));
}

// The same values go to the constructor or to Update, so in each model these two must take the
// same parameters in the same order. Only Update leaves the watch count alone.
template <class Model, class... Values>
void AdMonModel::Fill(Ref<Model>& model, Values... values) {
  if (model) {
    model->Update(values...);
  } else {
    model = Make<Model>(values...);
  }
}

}  // namespace Kelvo::Lumora::Services
