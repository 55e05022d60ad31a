/*
 * Passes taps on the ladybug league's icon to its delegate, doing nothing when none is set, and
 * decides whether the icon outlives its countdown.
 */
#include "meta/league/lady_bug/lady_bug_league_icon_controller.h"

#include "meta/ladybug/model/lady_bug_league_model.h"

namespace Kelvo::Lumora::LadyBug {

League::BaseLeagueModel& LadyBugLeagueIconController::Model() const { return *_league; }

Task<> LadyBugLeagueIconController::OpenLeague() {
  if (const Ref<ILadyBugLeagueIconControllerDelegate> iconDelegate = _delegate.Lock()) {
    co_await iconDelegate->OnLeagueIconClicked();
  }
}

Task<> LadyBugLeagueIconController::OpenPreview() {
  if (const Ref<ILadyBugLeagueIconControllerDelegate> iconDelegate = _delegate.Lock()) {
    co_await iconDelegate->OnLeaguePreviewIconClicked();
  }
}

void LadyBugLeagueIconController::OnIconTimerExpired() {
  // Read before the event is raised, so nothing its subscribers change can sway the decision: the
  // icon stays only with a connection and a leaderboard.
  const bool keep = _networkChecker->IsConnected() && _league->HasLeaderboard();
  OnLeagueIconTimerExpired.Raise();
  if (!keep) SetActive(false, true).RunSilent();
}

}  // namespace Kelvo::Lumora::LadyBug
