#pragma once

#include <optional>
#include <vector>

#include "engine/core.h"
#include "engine/runtime/random.h"
#include "engine/runtime/wall_clock.h"

namespace Kelvo::Lumora::League {

enum class LeagueType { DefaultLeague, LadyBugLeague, Duel };

// Where a run of wins stands in a league's list of multipliers.
struct LeagueMultiplierViewData {
  // A streak is worth a warning from its second step on.
  bool IsActive(DateTime now) const { return stage >= 2 && endDate - now >= std::chrono::seconds(1); }

  // Counted from 1; 0 for a multiplier that is not in the list.
  int stage = 0;
  std::vector<int> multipliers;
  DateTime endDate = MinDateTime;
  LeagueType leagueType = LeagueType::DefaultLeague;
};

namespace EventMultiplierDataHelper {

// The streak that is dearest to lose: the highest stage, then the highest multiplier, then any.
std::optional<LeagueMultiplierViewData> TryToGetLeagueMultiplierViewData(std::vector<LeagueMultiplierViewData> streaks,
                                                                         Random& random);

}  // namespace EventMultiplierDataHelper

}  // namespace Kelvo::Lumora::League
