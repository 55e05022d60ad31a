#pragma once

#include "meta/league/view/base_league_popup.h"

namespace Kelvo::Lumora::League {

class LeagueBadgeView;
class LeagueModel;
class LeagueTransitionView;

// The tiered league's result: where the player's place moves them, the move between the two badges or the one badge
// of a tier kept, and confetti for a rise or for staying at the top. Without a chest the claim just closes the popup.
class LeagueResultPanel final : public BaseLeagueResultPanel {
 public:
  // Before the rows: the player's move and their tier during the league.
  void SetOutcome(LeagueTransitionType transition, LeagueTier tier);
  void ConfigureContent(const std::optional<LeagueRankReward>& myUserData) override;

 private:
  void OnRewardWithoutChest(const LeagueRankReward& reward) override;
  Task<> ConfigureTierViews();

  Child<Text> _endedText{this, "Ended"};
  Child<LeagueTransitionView> _transitionView{this, "Transition"};
  Child<LeagueBadgeView> _stayBadge{this, "Stay"};
  LeagueTransitionType _transition = LeagueTransitionType::Same;
  LeagueTier _tier = LeagueTier::Bronze;
};

// The tiered league's popup: its tier's badge over the panels of every league's popup.
class LeaguePopup final : public BaseLeaguePopup {
 private:
  BaseLeagueModel& Model() override;
  void OnConfigure() override;
  void PrepareResult(BaseLeagueResultPanel& panel) override;

  Inject<LeagueModel> _league{this};
  Child<LeagueBadgeView> _badge{this, "Badge", Presence::Optional};
};

}  // namespace Kelvo::Lumora::League
