#pragma once

#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::League {

// The strip of multipliers, with the current one selected.
class ILeagueMultiplierView {
 public:
  virtual ~ILeagueMultiplierView() = default;

  virtual void Init(const LeagueMultiplierViewData& data) = 0;
  // Moves the selection back to the first, in half a second.
  virtual void ResetAnim() = 0;
};

}  // namespace Kelvo::Lumora::League
