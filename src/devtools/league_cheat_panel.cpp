/*
 * Routes a tester's two actions, a score change and a group fill, to the league that the panel is
 * set to. Both handlers read the league type at the time of the click, so SetLeagueType takes
 * effect without subscribing again. Each awaits the chosen league's network controller.
 */
#include "devtools/league_cheat_panel.h"

#include "engine/scene/templates.h"
#include "meta/ladybug/model/lady_bug_league_model.h"
#include "meta/league/lady_bug/lady_bug_league_network.h"
#include "meta/league/model/league_model.h"
#include "meta/league/network/league_network_controller.h"

namespace Kelvo::Lumora::Devtools {
namespace {

const ViewRegistration<LeagueCheatPanel> Registration;

}  // namespace

void LeagueCheatPanel::OnEnable() { _fillCheat->Clicked.Subscribe(this, &LeagueCheatPanel::OnFillClicked); }

void LeagueCheatPanel::OnStart() { Configure(); }

// Mirrors OnEnable, so that a panel that is switched off and on again does not handle one click
// twice.
void LeagueCheatPanel::OnDisable() { _fillCheat->Clicked.Unsubscribe(this, &LeagueCheatPanel::OnFillClicked); }

void LeagueCheatPanel::Configure() {
  // The row is an optional child; without it the panel still offers the fill button.
  if (!cheatPlayer) return;
  cheatPlayer->Init({.UserInfo = nullptr, .MaxIncreaseAmount = MaxIncreaseAmount});
  cheatPlayer->OnRacerCheatClicked.Subscribe(this, &LeagueCheatPanel::OnCheatPlayerOnRacerCheatClicked);
}

// The league's own sync sends the score when its conditions hold.
Task<> LeagueCheatPanel::OnCheatPlayerOnRacerCheatClicked(CheatPlayer, int32_t diff) {
  switch (_leagueType) {
    case League::LeagueType::DefaultLeague:
      // The score changes before the sync is tried, so that the sync finds the new value in the
      // model.
      _leagueModel->DebugUpdateScore(diff);
      co_await _leagueNetworkController->TrySyncData();
      break;
    case League::LeagueType::LadyBugLeague:
      _ladyBugLeagueModel->DebugUpdateScore(diff);
      co_await _ladyBugNetworkController->TrySyncData();
      break;
    default:
      break;
  }
}

Task<> LeagueCheatPanel::OnFillClicked() {
  switch (_leagueType) {
    case League::LeagueType::DefaultLeague:
      co_await _leagueNetworkController->FillCheat();
      break;
    case League::LeagueType::LadyBugLeague:
      co_await _ladyBugNetworkController->LeagueFillCheat();
      break;
    default:
      break;
  }
}

}  // namespace Kelvo::Lumora::Devtools
