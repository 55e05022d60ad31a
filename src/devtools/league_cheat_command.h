#pragma once

#include "meta/league/network/league_commands.h"

namespace Kelvo::Lumora::Devtools {

// "/league/cheat-fill-leaderboard": puts the player into a full group of the league of `type` at once, for testers.
class CheatLeagueFillRequestCommand final : public League::LeagueWebCommand {
 public:
  Task<Network::WebResult> Send(League::LeagueType type);
};

// The fill of a league's group, bounded by the league calls' time-out.
class LeagueFillCheatTask final : public Object {
 public:
  static constexpr float Timeout = 15;

  // True when the server answered with success in time.
  Task<bool> Execute(League::LeagueType type);

 private:
  Inject<CheatLeagueFillRequestCommand> _command{this};
};

}  // namespace Kelvo::Lumora::Devtools
