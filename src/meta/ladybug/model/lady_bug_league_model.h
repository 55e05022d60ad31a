#pragma once

#include <cstdint>

#include "meta/league/model/base_league_model.h"

namespace Kelvo::Lumora::LadyBug {

// The ladybug league: the players of one group compete with the bugs caught in won levels, each bug one point times
// the streak. A player takes part once the event's bugs reach a minimum; until then they count one for one, on this
// device only.
class LadyBugLeagueModel final : public League::BaseLeagueModel {
 public:
  static constexpr int16_t DefaultMinBugCatchToJoin = 5;

  League::LeagueType GetLeagueType() const override { return League::LeagueType::LadyBugLeague; }
  // Also the minimum, when the record carries the ladybug league's configuration.
  void ApplyData(const Wire::EventT& event) override;
  // The bugs of the level being scored count towards the minimum.
  bool CanJoinEvent(int capturedBugs) const { return capturedBugs + currentScore >= minBugCatchToJoin; }

  int16_t minBugCatchToJoin = DefaultMinBugCatchToJoin;
};

}  // namespace Kelvo::Lumora::LadyBug
