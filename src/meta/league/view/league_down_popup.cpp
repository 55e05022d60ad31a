/*
 * Fills the popup that shows a move between two tiers: SetData unpacks the data, ConfigureDrop
 * sets the text and the badges at once, and PlayTransition starts their movement a moment later.
 */
#include "meta/league/view/league_down_popup.h"

#include <fmt/format.h>

#include "engine/motion/animator.h"
#include "engine/scene/templates.h"
#include "engine/text/terms.h"
#include "meta/league/view/league_tier_views.h"

namespace Kelvo::Lumora::League {
namespace {

const ViewRegistration<LeagueDownPopup> Registration;

}  // namespace

void LeagueDownPopup::OnAwake() {
  OnTap(*_ok, [this] { OkClicked.Raise(); });
}

void LeagueDownPopup::SetData(const Ui::IPopupData& data) {
  // The reference cast throws std::bad_cast for data of another type.
  const auto& drop = dynamic_cast<const LeagueDownPopupData&>(data);
  ConfigureDrop(drop.downTier, drop.upTier, drop.tierTransitionMissedEventCount);
}

std::string LeagueDownPopup::MissedText(int missedLeagueCount) {
  // The cap itself is still shown exactly: 10 gives "10", 11 gives "10+".
  return missedLeagueCount <= MostMissedShown ? fmt::format("{0}", missedLeagueCount)
                                              : fmt::format("{0}+", MostMissedShown);
}

void LeagueDownPopup::ConfigureDrop(LeagueTier fromLeague, LeagueTier toLeague, int missedLeagueCount) {
  _info->SetTerm("League/league_down_info", MissedText(missedLeagueCount));
  const bool isDown = toLeague < fromLeague;
  _transition->GetNode().SetActive(true);
  // The view gets the lower tier first whichever way the move goes, so isDown alone carries the
  // direction; equal tiers give false.
  _transition->Configure(std::min(fromLeague, toLeague), std::max(fromLeague, toLeague), isDown);
  PlayTransition(isDown).RunSilent();
}

Task<> LeagueDownPopup::PlayTransition(bool isDown) {
  co_await Delay(TransitionDelaySeconds);
  _transition->PlayAnimation(isDown);
}

}  // namespace Kelvo::Lumora::League
