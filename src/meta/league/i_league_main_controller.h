#pragma once

#include "engine/runtime/task.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::League {

// The league, in which a run of wins multiplies the score.
class ILeagueMainController {
 public:
  virtual ~ILeagueMainController() = default;

  virtual void OnLevelStarted() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void OnLevelFailed() = 0;

  // The streak from before this level, which a loss would end.
  virtual LeagueMultiplierViewData GetMultiplierDataForGamePopups() const = 0;
  virtual Task<bool> AreAssetsReady() = 0;
};

}  // namespace Kelvo::Lumora::League
