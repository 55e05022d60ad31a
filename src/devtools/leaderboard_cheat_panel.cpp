/*
 * Turns a tester's typed count and chosen board into one request to the server. The panel's Send
 * checks both, then hands them to the command's Send, which builds the message, posts it and logs
 * the outcome.
 */
#include "devtools/leaderboard_cheat_panel.h"

#include <charconv>

#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Devtools {

namespace LeaderboardEnums = Leaderboard::LeaderboardEnums;
namespace LeaderboardHelpers = Leaderboard::LeaderboardHelpers;

Task<Network::WebResult> LeaderboardCheatFillCommand::Send(LeaderboardEnums::LeaderboardType type, int count) {
  KelvoLogger::Info("[Leaderboard] LeaderboardCheatFillCommand Send");
  Wire::LeaderboardCheatFillRequestT request;
  request.type = LeaderboardHelpers::ConvertLeaderboardType(type);
  request.count = count;
  request.max_point = MaxPoint;
  const auto reply = co_await PostRaw("/leaderboard/cheat", request);
  if (!reply) {
    KelvoLogger::Error("[Leaderboard] LeaderboardCheatFillCommand Failed. {0}", reply.Failure().resultString);
    co_return reply;
  }
  KelvoLogger::Info("[Leaderboard] LeaderboardCheatFillCommand Succeed");
  KelvoLogger::Info("[Leaderboard] Leaderboard filled with {0} entries of type {1}", count,
                    Wire::EnumNameLeaderboardType(request.type));
  co_return reply;
}

Task<bool> LeaderboardCheatPanel::Send(int selectedBoard, std::string count) {
  int value = 0;
  const char* end = count.data() + count.size();
  const auto [last, error] = std::from_chars(count.data(), end, value);
  const auto type = static_cast<LeaderboardEnums::LeaderboardType>(selectedBoard);
  // from_chars stops at the first character that is not a digit, so "12a" parses as 12 and only
  // the end check turns it down. Empty text fails with an error code.
  if (error != std::errc() || last != end || value < 1 || value > MaxCount ||
      LeaderboardHelpers::ConvertLeaderboardType(type) == Wire::LeaderboardType::NONE) {
    co_return false;
  }
  // The result is dropped: a refusal or a time-out still ends in true, which tells only that the
  // input was accepted.
  co_await Network::SucceedsWithin(*this, _command->Send(type, value), Timeout);
  co_return true;
}

}  // namespace Kelvo::Lumora::Devtools
