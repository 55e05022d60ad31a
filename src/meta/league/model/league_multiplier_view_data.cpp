/*
 * Picks one streak out of a copied list, by stage and then by multiplier.
 */
#include "meta/league/model/league_multiplier_view_data.h"

#include <algorithm>

namespace Kelvo::Lumora::League {

std::optional<LeagueMultiplierViewData> EventMultiplierDataHelper::TryToGetLeagueMultiplierViewData(
    std::vector<LeagueMultiplierViewData> streaks, Random& random) {
  if (streaks.empty()) return std::nullopt;
  // ranges::max returns the first of equal elements, so the shuffle is what makes a tie random.
  random.Shuffle(streaks);
  return std::ranges::max(streaks, {}, [](const LeagueMultiplierViewData& streak) {
    // Stages count from 1: stage 3 of {1, 2, 5} gives the pair (3, 5).
    const bool isListed = streak.stage >= 1 && streak.stage <= std::ssize(streak.multipliers);
    return std::pair(streak.stage, isListed ? streak.multipliers[streak.stage - 1] : 0);
  });
}

}  // namespace Kelvo::Lumora::League
