#pragma once

#include <cstdint>

#include "meta/league/view/base_league_popup.h"

namespace Kelvo::Lumora::LadyBug {

class LadyBugLeagueModel;

struct LadyBugLeaderboardPopupData final : Ui::IPopupData {
  explicit LadyBugLeaderboardPopupData(int16_t minCatch) : minCatchToJoin(minCatch) {}

  int16_t minCatchToJoin;
};

// The invitation to the ladybug league, which names the bugs that a player must catch to take part.
class LadyBugLeagueIntroPanel final : public League::BaseLeagueIntroPanel {
 public:
  void UpdateInfoText(int16_t minBugCatchToJoin);

 private:
  Child<Text> _infoText{this, "Info"};
};

// The ended ladybug league: a win block and confetti for a place that pays a chest, a lose block otherwise, also
// when the player's own row is missing from the ranking. The lose block thanks a place that still pays goods for its
// prize rather than telling it to catch more.
class LadyBugLeagueResultPanel final : public League::BaseLeagueResultPanel {
 public:
  static constexpr int ConfettiDelayMilliseconds = 400;

  void ConfigureContent(const std::optional<League::LeagueRankReward>& myUserData) override;

 private:
  Child<Node> _winContent{this, "Win"};
  Child<Node> _loseContent{this, "Lose"};
  Child<Text> _loseText{this, "Lose/Text"};
};

// The ladybug league's ranking.
class LadyBugLeagueAdapter final : public League::BaseLeagueAdapter {
 private:
  League::BaseLeagueModel& Model() override;
  std::optional<League::LeagueLeaderboardData> GetUserRankData(int64_t userId, bool isMyUser) override;

  Inject<LadyBugLeagueModel> _league{this};
};

// The ladybug league's popup: the shared league popup over the ladybug league's model.
class LadyBugLeaguePopup final : public League::BaseLeaguePopup {
 public:
  void SetData(const Ui::IPopupData& data) override;

 private:
  League::BaseLeagueModel& Model() override;

  Inject<LadyBugLeagueModel> _league{this};
};

}  // namespace Kelvo::Lumora::LadyBug
