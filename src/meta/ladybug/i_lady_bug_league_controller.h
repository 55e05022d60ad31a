#pragma once

#include "engine/core.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::LadyBug {

// The league that scores caught ladybugs.
class ILadyBugLeagueController {
 public:
  virtual ~ILadyBugLeagueController() = default;

  virtual void OnLevelStarted() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void OnLevelFailed() = 0;
  // The league's icon follows the league's state.
  virtual void Update() = 0;
  // Whether the feature's art is on the device.
  virtual void SetAssetStatus(bool isReady) = 0;

  // The streak from before this level, which a loss would end.
  virtual League::LeagueMultiplierViewData GetMultiplierDataForGamePopups() const = 0;
};

}  // namespace Kelvo::Lumora::LadyBug
