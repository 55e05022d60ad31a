#pragma once

#include <string>

#include "engine/core.h"
#include "meta/leaderboard/model/leaderboard_model.h"
#include "protocol/transport/abstract_web_command.h"

namespace Kelvo::Lumora::Devtools {

// "/leaderboard/cheat": fills a board of the player's with made-up players, for testers.
class LeaderboardCheatFillCommand final : public Network::AbstractWebCommand {
 public:
  static constexpr int64_t MaxPoint = 200;

  Task<Network::WebResult> Send(Leaderboard::LeaderboardEnums::LeaderboardType type, int count);
};

// For testers: asks the server to fill one stars board with made-up players. It only sends; the scene shows them the
// next time it fetches the board.
class LeaderboardCheatPanel final : public Object {
 public:
  static constexpr int MaxCount = 1000;
  static constexpr float Timeout = 5;

  // `selectedBoard` is the board type's value, 0 for none. False, and nothing sent, unless a board is chosen and the
  // count is a whole number from 1 to 1000.
  Task<bool> Send(int selectedBoard, std::string count);

 private:
  Inject<LeaderboardCheatFillCommand> _command{this};
};

}  // namespace Kelvo::Lumora::Devtools
