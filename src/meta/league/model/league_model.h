#pragma once

#include "meta/league/model/base_league_model.h"

namespace Kelvo::Lumora::League {

// The tiered league: every win is worth one point times the streak, and at its end the player's place moves them up
// or down a tier.
class LeagueModel final : public BaseLeagueModel {
 public:
  // The remote asset of the league's popup.
  static constexpr std::string_view PopupAssetKey = "LeaguePopup";

  LeagueType GetLeagueType() const override { return LeagueType::DefaultLeague; }
  // Also the player's tier, and the tier lost for missed leagues when the server reports one.
  void UpdateUserState(const Wire::UserLeagueEventStateT& state, int scoreInCache, int multiplierInCache) override;
  void OnLevelCompleted() { UpdateScore(1); }
  // Up at a place within the up limit, down from the down limit on when there is one.
  LeagueTransitionType GetTransition() const;
  void Clear() override;
  std::string ToString() const override;

  LeagueTier myTier = LeagueTier::Bronze;
  std::optional<LeagueTierTransition> tierDownTransition;
};

// The five tier cups, by tier.
std::string_view CupSprite(LeagueTier tier);

}  // namespace Kelvo::Lumora::League
