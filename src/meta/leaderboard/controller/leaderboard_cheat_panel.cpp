/*
 * Offers the board choices of a cheat panel and sends a typed count to the chosen board.
 */
#include "meta/leaderboard/controller/leaderboard_cheat_panel.h"

#include <charconv>

#include "meta/leaderboard/network/leaderboard_commands.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Leaderboard {

std::vector<std::string> LeaderboardCheatPanel::BoardNames() { return {"None", "Global", "Local", "Weekly"}; }

Task<bool> LeaderboardCheatPanel::Send(int selectedBoard, std::string count) {
  int value = 0;
  const char* end = count.data() + count.size();
  const auto [last, error] = std::from_chars(count.data(), end, value);
  const auto type = static_cast<LeaderboardEnums::LeaderboardType>(selectedBoard);
  // from_chars stops at the first character that is no digit, so "12a" leaves `last` short of
  // `end` and is refused, as is empty text.
  if (error != std::errc() || last != end || value < 1 || value > MaxCount ||
      LeaderboardHelpers::ConvertLeaderboardType(type) == Wire::LeaderboardType::NONE) {
    co_return false;
  }
  co_await Network::SucceedsWithin(*this, _command->Send(type, value), Timeout);
  // True means that the input was accepted, not that the command succeeded.
  co_return true;
}

}  // namespace Kelvo::Lumora::Leaderboard
