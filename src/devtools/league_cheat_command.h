#pragma once

#include "meta/league/network/league_commands.h"

namespace Kelvo::Lumora::Devtools {

// "/league/cheat-fill-leaderboard": puts the player into a full group of the league of `type` at once, for testers.
class CheatLeagueFillRequestCommand final : public League::LeagueWebCommand {
 public:
  static constexpr float Timeout = 15;

  Task<Network::WebResult> Send(League::LeagueType type);
};

}  // namespace Kelvo::Lumora::Devtools
