#pragma once

#include <cstdint>

#include "devtools/car_race_cheat_player.h"
#include "meta/league/model/league_multiplier_view_data.h"

namespace Kelvo::Lumora::League {
class ILeagueNetworkController;
class LeagueModel;
}  // namespace Kelvo::Lumora::League
namespace Kelvo::Lumora::LadyBug {
class LadyBugLeagueModel;
class LadyBugLeagueNetworkController;
}  // namespace Kelvo::Lumora::LadyBug

namespace Kelvo::Lumora::Devtools {

// The league's cheats: its row's amount is added to the local score of the league or of the ladybug league, which then
// syncs as it would after a level, and the fill button ("Fill") asks the server to fill that league's group with its
// made-up players. A duel has neither. The results are only logged, by the leagues' own network side.
class LeagueCheatPanel final : public Component {
 public:
  static constexpr int32_t MaxIncreaseAmount = 40;

  League::LeagueType GetLeagueType() const { return _leagueType; }
  void SetLeagueType(League::LeagueType type) { _leagueType = type; }

  // Gives the row its test player, one with no server record, and listens to it.
  void Configure();
  Task<> OnCheatPlayerOnRacerCheatClicked(CheatPlayer player, int32_t diff);
  Task<> OnFillClicked();

 private:
  using Component::Configure;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

  Child<CarRaceCheatPlayer> cheatPlayer{this, "", Presence::Optional};
  Child<Button> _fillCheat{this, "Fill"};
  League::LeagueType _leagueType = League::LeagueType::DefaultLeague;
  Inject<League::ILeagueNetworkController> _leagueNetworkController{this};
  Inject<League::LeagueModel> _leagueModel{this};
  Inject<LadyBug::LadyBugLeagueNetworkController> _ladyBugNetworkController{this};
  Inject<LadyBug::LadyBugLeagueModel> _ladyBugLeagueModel{this};
};

}  // namespace Kelvo::Lumora::Devtools
