#pragma once

#include "meta/league/model/league_leader_board_model.h"
#include "ui/popups/popup.h"

namespace Kelvo::Lumora::League {

class LeagueTransitionView;

struct LeagueDownPopupData final : Ui::IPopupData {
  LeagueTier downTier = LeagueTier::Bronze;
  LeagueTier upTier = LeagueTier::Bronze;
  int tierTransitionMissedEventCount = 0;
};

// The tier that missed leagues cost: how many were missed, and the badge moving from the old tier to the new one.
class LeagueDownPopup final : public Ui::Popup {
 public:
  static constexpr int MostMissedShown = 10;
  static constexpr float TransitionDelaySeconds = 0.3f;

  void SetData(const Ui::IPopupData& data) override;
  void ConfigureDrop(LeagueTier fromLeague, LeagueTier toLeague, int missedLeagueCount);
  static std::string MissedText(int missedLeagueCount);

  Event<> OkClicked;

 private:
  void OnAwake() override;
  Task<> PlayTransition(bool isDown);

  Child<Text> _info{this, "Info"};
  Child<Button> _ok{this, "Ok"};
  Child<LeagueTransitionView> _transition{this, "Transition"};
};

}  // namespace Kelvo::Lumora::League
