/*
 * Sends the panel's board and typed count through the bound command to a test server, then checks
 * the answer and the request that arrived. Refused input comes first, while the request log is
 * still empty, so the accepted send can be counted as the only one.
 */
#include "devtools/leaderboard_cheat_panel.h"

#include "protocol/messages.h"
#include "tests/protocol/command_test.h"

namespace Kelvo::Lumora::Devtools {
namespace {

namespace LeaderboardEnums = Leaderboard::LeaderboardEnums;

constexpr const char* CheatPath = "/leaderboard/cheat";

class LeaderboardCheatPanelTest : public Network::CommandTest {
 protected:
  LeaderboardCheatPanelTest() {
    scope.Bind<LeaderboardCheatFillCommand>();
    scope.Bind<LeaderboardCheatPanel>();
    scope.Build();
  }

  bool Send(LeaderboardEnums::LeaderboardType board, std::string count) {
    return Answer(Get<LeaderboardCheatPanel>().Send(static_cast<int>(board), std::move(count)));
  }
};

TEST_F(LeaderboardCheatPanelTest, SendsOnlyAChosenBoardAndAWholeCountFromOneToAThousand) {
  using enum LeaderboardEnums::LeaderboardType;
  // Covers both sides of the range, empty text, a word, digits with a trailing letter, a negative
  // number, and a valid count with no board.
  const struct {
    LeaderboardEnums::LeaderboardType board;
    const char* count;
  } refused[] = {{Weekly, "0"},   {Weekly, "1001"}, {Weekly, ""}, {Weekly, "ten"},
                 {Weekly, "12x"}, {Weekly, "-3"},   {None, "10"}};
  for (const auto& [board, count] : refused) EXPECT_FALSE(Send(board, count)) << "count \"" << count << "\"";
  // A false result alone could also come from a failed request; the empty log shows that nothing
  // was sent.
  EXPECT_TRUE(server.Requests(CheatPath).empty());

  // An empty body with status 200 is enough for success.
  server.Answer(CheatPath, {.status = 200, .body = ""});
  EXPECT_TRUE(Send(Weekly, "1000"));
  ASSERT_EQ(server.Requests(CheatPath).size(), 1u);
  const auto sent = Sent<Wire::LeaderboardCheatFillRequestT>(CheatPath);
  EXPECT_EQ(sent.type, Wire::LeaderboardType::WEEKLY_EVENT);
  EXPECT_EQ(sent.count, 1000);
  EXPECT_EQ(sent.max_point, 200);
}

}  // namespace
}  // namespace Kelvo::Lumora::Devtools
