#pragma once

#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Devtools {

// "/car-race/cheat": every bot of the player's running race gains so many points, for testers. The race shows them at
// its next sync.
class CarRaceCheatCommand final : public Network::AbstractWebCommand {
 public:
  static constexpr float Timeout = 5;

  Task<Network::WebResult> Send(int amount);
};

}  // namespace Kelvo::Lumora::Devtools
