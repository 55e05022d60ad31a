/*
 * Shows a cheat row built from inline XML, taps its stepper and send button, and checks the text
 * it displays, the pair its debug call returns and the event it raises. A row takes its maximum
 * and starting amount from Init, so the tests call that before reading an amount. Taps and lookups
 * go by the element names in the XML, which have to match the paths used here.
 */
#include "devtools/car_race_cheat_player.h"

#include <vector>

#include "protocol/messages.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Devtools {
namespace {

enum Press { Up, Down };

// One run on a fresh row: `amounts` holds the text expected after each press, so it is as long as
// `presses`.
struct Walk {
  bool minusAllowed;
  std::vector<Press> presses;
  std::vector<std::string> amounts;
};

class CarRaceCheatPlayerTest : public Testing::SceneTest {
 protected:
  CarRaceCheatPlayerTest() { game->Build(); }

  Ref<CarRaceCheatPlayer> Row(bool minusAllowed) {
    // fmt writes a bool as "true" or "false", which becomes the attribute's text.
    const Ref<CarRaceCheatPlayer> row = ShowXml<CarRaceCheatPlayer>(fmt::format(R"(
      <Row with="CarRaceCheatPlayer" fit="true" minus-values-allowed="{}">
        <DeveloperStepper name="Score" term="Developer/score"/>
        <GreenButton name="Send" term="Developer/send_score" size="290 110"/>
      </Row>)",
                                                                                minusAllowed));
    Step();
    return row;
  }
  std::string Shown() const { return host.FindVisible("Score/Value")->Get<Text>().GetText(); }
};

// The panel's row steps within 0 to 40, starting at 39, and shows each amount.
TEST_F(CarRaceCheatPlayerTest, StepsWithinItsRangeAndWraps) {
  // Up from 40 goes to 1, skipping 0. Down from 0 wraps to 40, or goes on to -1 where minus values
  // are allowed.
  const Walk walks[] = {
      {false, {Up, Up}, {"40", "1"}},
      {false, {Down, Down, Down, Down}, {"38", "37", "36", "35"}},
      {false, {Up, Up, Down, Down, Down}, {"40", "1", "0", "40", "39"}},
      {true, {Up, Up, Down, Down, Down}, {"40", "1", "0", "-1", "-2"}},
  };
  for (const Walk& walk : walks) {
    const Ref<CarRaceCheatPlayer> row = Row(walk.minusAllowed);
    row->Init({.MaxIncreaseAmount = 40});
    EXPECT_EQ(Shown(), "39");
    std::vector<std::string> seen;
    for (const Press press : walk.presses) {
      Tap(press == Up ? "Score/Plus" : "Score/Minus");
      seen.push_back(Shown());
    }
    EXPECT_EQ(seen, walk.amounts);
    // The next walk's row uses the same element names, so this one has to be gone before they are
    // looked up again.
    row->GetNode().Destroy();
    Step();
  }
}

TEST_F(CarRaceCheatPlayerTest, StartsAtOneBelowASmallMaximum) {
  const Ref<CarRaceCheatPlayer> row = Row(false);
  // One below the maximum would be -1 here and 0 for a maximum of 1; both start at 1 instead.
  row->Init({.MaxIncreaseAmount = 0});
  EXPECT_EQ(row->DebugInvoke().second, 1);
  row->Init({.MaxIncreaseAmount = 1});
  EXPECT_EQ(row->DebugInvoke().second, 1);
  // From 1 the next amount would pass the maximum of 1, so it wraps back to 1.
  row->OnIncrease();
  EXPECT_EQ(Shown(), "1");
}

// A send raises the player and the amount that the row holds, as its debug call returns them; a disabled row's
// buttons send nothing.
TEST_F(CarRaceCheatPlayerTest, SendsItsPlayerAndAmount) {
  const Ref<CarRaceCheatPlayer> row = Row(true);
  // Clicked before Init and before anything subscribes, so this checks only that the call gets
  // through.
  row->OnSendButtonClicked();
  row->Init({.MaxIncreaseAmount = 12});
  std::vector<std::pair<int32_t, int32_t>> sent;
  row->OnRacerCheatClicked.Subscribe(probe.Get(), [&sent](CheatPlayer player, int32_t amount) {
    sent.emplace_back(player.MaxIncreaseAmount, amount);
  });
  Tap("Score/Minus");
  Tap("Send");
  const auto [player, amount] = row->DebugInvoke();
  EXPECT_EQ(player.MaxIncreaseAmount, 12);
  EXPECT_EQ(amount, 10);
  row->SetEnabled(false);
  Step();
  Tap("Send");
  // The row starts at 11 and one minus makes it 10; a single pair shows that the tap after
  // disabling added nothing.
  EXPECT_EQ(sent, (std::vector<std::pair<int32_t, int32_t>>{{12, 10}}));
}

// A row with a name label shows the player's name and user id, and only the separator for a made-up player.
TEST_F(CarRaceCheatPlayerTest, NamesItsPlayerWhereItHasALabel) {
  const Ref<CarRaceCheatPlayer> row = ShowXml<CarRaceCheatPlayer>(R"(
    <Column with="CarRaceCheatPlayer" fit="true">
      <Text name="Player" style="Note" size="600 60"/>
      <DeveloperStepper name="Score" term="Developer/score"/>
      <GreenButton name="Send" term="Developer/send_score" size="290 110"/>
    </Column>)");
  Step();
  auto user = std::make_shared<Wire::UserInfoT>();
  user->name = "Mira";
  user->user_id = 4021;
  row->Init({.UserInfo = user, .MaxIncreaseAmount = 5});
  EXPECT_EQ(host.FindVisible("Player")->Get<Text>().GetText(), "Mira - 4021");
  EXPECT_EQ(Shown(), "4");
  // A second Init on the same row has to replace the earlier name and id.
  row->Init({.MaxIncreaseAmount = 5});
  EXPECT_EQ(host.FindVisible("Player")->Get<Text>().GetText(), " - ");
}

}  // namespace
}  // namespace Kelvo::Lumora::Devtools
