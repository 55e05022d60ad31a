#include "meta/duel/controller/duel_clocks.h"

#include "kit/time/time_model.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Duel {
namespace {

class DuelCountdownTest : public Testing::RuntimeTest {
 protected:
  DuelCountdownTest() {
    scope.Bind<Player::TimeModel>();
    scope.Bind<CountdownService>();
    scope.Build();
    CountdownService& countdown = Countdown();
    countdown.onUpdate = [this](int seconds) { heard.push_back(std::to_string(seconds)); };
    countdown.onStop = [this] { heard.push_back("stop"); };
    countdown.onComplete = [this] { heard.push_back("complete"); };
  }

  CountdownService& Countdown() { return scope.Resolve<CountdownService>(); }
  std::vector<std::string> heard;
};

// The game clock's reading is refreshed once a second, so it may lag the wall by most of one: a countdown started
// then must still run its whole length, as the server's clock of the match does.
TEST_F(DuelCountdownTest, RunsItsWholeLengthHowEverLateTheGameClocksLastReading) {
  RunFor(0.9f);
  Countdown().Start(10);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.front(), "10");
  RunFor(9.6f);
  EXPECT_EQ(heard.back(), "0") << "ten seconds have not passed";
  heard.clear();
  RunFor(0.6f);
  EXPECT_EQ(heard, (std::vector<std::string>{"0", "stop", "complete"}));
}

TEST_F(DuelCountdownTest, ShowsWholeSecondsWithHalvesToTheEvenOne) {
  for (const auto& [duration, shown] : {std::pair(12.5f, "12"), std::pair(13.5f, "14"), std::pair(0.4f, "0")}) {
    heard.clear();
    Countdown().Start(duration);
    // A start stops the last run first, which says so.
    std::erase(heard, "stop");
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), shown) << duration;
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
