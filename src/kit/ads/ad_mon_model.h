#pragma once

#include <set>
#include <string>

#include "kit/ads/ad_mon_placement.h"
#include "kit/ads/ad_placement_model.h"
#include "protocol/messages_fwd.h"

namespace Kelvo::Lumora::Services {

// The server's last word on which ads the player may see, and how often. None of it is stored.
class AdMonModel final : public Object {
 public:
  // A later configuration keeps the watch counts; none at all removes the placement models.
  void SetValue(bool isRewardedAdAvailable, bool isInterstitialAdAvailable, const Wire::AdMonConfigT* config);
  void Reset() { _initialized = false; }
  // Records a watch that the server has confirmed.
  void AdWatched(AdMonPlacement placementType);

  bool Initialized() const { return _initialized; }
  bool IsRewardedAdAvailable() const { return _isRewardedAdAvailable; }
  bool IsInterstitialAdAvailable() const { return _isInterstitialAdAvailable; }
  // Whether the server wants to be asked again at this level.
  bool HasReachedToALevelMilestone(int level) const { return _levelMilestonesToCheck.contains(level); }

  // The placement models are empty while there is no configuration.
  Ref<LifeRefillAdPlacementModel> LifeRefillPlacement() const { return _lifeRefill; }
  Ref<TownCompleteAdPlacementModel> TownCompletePlacement() const { return _townComplete; }
  Ref<LevelEndAdPlacementModel> LevelEndPlacement() const { return _levelEnd; }
  Ref<LevelCompleteAdPlacementModel> LevelCompletePlacement() const { return _levelComplete; }
  // Throws std::out_of_range for anything but LifeRefill, LevelEnd and TownComplete.
  Ref<AdPlacementModel> GetPlacementModel(AdMonPlacement placementType) const;

  std::string ToString() const;

 private:
  template <class Model, class... Values>
  void Fill(Ref<Model>& model, Values... values);

  bool _initialized = false;
  bool _isRewardedAdAvailable = false;
  bool _isInterstitialAdAvailable = false;
  Ref<LifeRefillAdPlacementModel> _lifeRefill;
  Ref<TownCompleteAdPlacementModel> _townComplete;
  Ref<LevelEndAdPlacementModel> _levelEnd;
  Ref<LevelCompleteAdPlacementModel> _levelComplete;
  std::set<int> _levelMilestonesToCheck;
};

}  // namespace Kelvo::Lumora::Services
