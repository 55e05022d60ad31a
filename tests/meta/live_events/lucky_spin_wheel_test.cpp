#include "meta/live_events/lucky_spin/lucky_spin_pointer.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::LiveEvents {
namespace {

// A wheel of eight pins, one at the edge of each piece, and the pointer over its top.
class LuckySpinPointerTest : public Testing::SceneTest {
 protected:
  LuckySpinPointerTest() {
    game->Build();
    std::string pieces;
    for (int piece = 0; piece < 8; ++piece) {
      pieces += fmt::format(R"(<Node name="Piece{0}" rotation="{1}"><Node name="Dot" at="153 370"/></Node>)", piece,
                            -45 * piece);
    }
    root = ShowXml(fmt::format(R"(<Node size="900 900">
      <Node name="Wheel">{0}</Node>
      <Node name="Hub"/>
      <LuckySpinPointer name="Pointer" at="0 430">
        <Node name="Image" with="LuckySpinPointerAnimation" degree="20 10" up="0.05 0.1" down="0.05 0.1"/>
      </LuckySpinPointer>
    </Node>)",
                               pieces));
    wheel = root->Find("Wheel");
    pointer = &root->Find("Pointer")->Get<LuckySpinPointer>();
    image = root->Find("Pointer/Image");
    std::vector<Ref<Node>> pins;
    for (int piece = 0; piece < 8; ++piece) pins.push_back(Ref(root->Find(fmt::format("Wheel/Piece{}/Dot", piece))));
    pointer->SetPins(std::move(pins), Ref(root->Find("Hub")));
  }

  // Turns the wheel by so much in one frame, and tells whether the pointer ticked; the tick is let finish.
  bool Turn(float degrees) {
    wheel->SetRotation(wheel->Rotation() + degrees);
    Step();
    const bool ticked = image->Rotation() > 0;
    RunFor(0.5f);
    return ticked;
  }

  Ref<Node> root;
  Node* wheel = nullptr;
  LuckySpinPointer* pointer = nullptr;
  Node* image = nullptr;
};

TEST_F(LuckySpinPointerTest, TicksOnceForEachPinThatPassesAndNeverTwiceForOneInARow) {
  pointer->EnableCollider();
  // The pins stand at 22.5 degrees on either side of the top, and every 45 degrees after.
  std::vector<bool> ticks;
  for (int step = 0; step < 9; ++step) ticks.push_back(Turn(-10));
  EXPECT_EQ(ticks, (std::vector<bool>{false, false, true, false, false, false, true, false, false}));

  // Back over the pin just passed and forward again: it is the one met last.
  EXPECT_FALSE(Turn(30));
  EXPECT_FALSE(Turn(-30));

  pointer->DisableCollider();
  EXPECT_FALSE(Turn(-45)) << "no tick while the wheel stands";
}

// The tick's shape goes from its first values to its last along the turn's own curve, by the time since it began.
TEST_F(LuckySpinPointerTest, TheTickFollowsTheTurnsCurveByTheTimeElapsed) {
  auto& animation = root->Find("Pointer/Image")->Get<LuckySpinPointerAnimation>();
  pointer->OnSpinStarted({.curve = Curve::Parse("0: 0; 0.5: 0.9 OutQuad; 1: 1"), .duration = 2});
  EXPECT_FLOAT_EQ(animation.Degree(), 20);
  RunFor(1);
  EXPECT_NEAR(animation.Degree(), 20 - 10 * 0.9f, 0.2f);
  EXPECT_NEAR(animation.UpDuration(), 0.05f + 0.05f * 0.9f, 0.002f);
  RunFor(1.5f);
  EXPECT_FLOAT_EQ(animation.Degree(), 10);
  EXPECT_FLOAT_EQ(animation.DownDuration(), 0.1f);
}

}  // namespace
}  // namespace Kelvo::Lumora::LiveEvents
