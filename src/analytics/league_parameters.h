// What the event leagues' analytics events say alike about a league.
#pragma once

#include <string>

#include "platform/analytics.h"

namespace Kelvo::Lumora::League {
class BaseLeagueModel;
}

namespace Kelvo::Lumora::Analytics::LeagueParameters {

// The hours the league still runs, rounded up.
Platform::Parameter RemainingTime(const League::BaseLeagueModel& league);
// A score update's parameters after the event's head (multiplier, remaining time, group, rank, total and the points
// won), and the same for the log.
void AppendScoreUpdate(Platform::Parameters& parameters, const League::BaseLeagueModel& league, int delta);
std::string ScoreUpdateText(const League::BaseLeagueModel& league, int delta);

}  // namespace Kelvo::Lumora::Analytics::LeagueParameters
