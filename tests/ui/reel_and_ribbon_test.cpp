/*
 * Checks how a spinning reel comes to rest on a chosen item and how a ribbon opens and closes. The
 * stop animation is stepped by hand at two frame lengths, while the reel and the ribbon are shown
 * as real views and advanced by the runtime. The reel tests follow a spin from its start through
 * the request to stop until the callback reports that it rests. They also ask the runtime when it
 * is next due, to see whether an idle reel lets the screen sleep.
 */
#include <cmath>

#include "engine/motion/animator.h"
#include "tests/support/scene_test.h"
#include "ui/widgets/reel_view.h"
#include "ui/widgets/ribbon_view.h"

namespace Kelvo::Lumora::Ui {
namespace {

TEST(CurveStopAnimation, EndsExactlyOnTheSlotAndWarnsOnceBeforeTheEnd) {
  // One frame of 0.5 s jumps past both the warning and the end.
  for (const float frame : {1.f / 60, 0.5f}) {
    CurveStopAnimation stop;
    stop.params = {.curve = Curve::Parse("0: 0; 0.4: 1.5 OutQuad; 1: 2"), .to = 3, .itemCount = 8};
    std::vector<float> reported;
    int warnings = 0;
    int completions = 0;
    stop.Play([&reported](float slots) { reported.push_back(slots); });
    stop.onAboutToComplete = [&warnings] { ++warnings; };
    stop.onComplete = [&completions] { ++completions; };
    ASSERT_EQ(reported.size(), 1U) << "the first position is reported as it starts";
    EXPECT_FLOAT_EQ(reported.front(), 3);
    while (stop.Step(frame)) {
      // As long as the warning has not come, the completion must not have come either, which fixes
      // their order.
      if (warnings == 0) EXPECT_FALSE(completions);
    }
    EXPECT_EQ(warnings, 1) << frame;
    EXPECT_EQ(completions, 1) << frame;
    // Two whole turns of eight items are the slot itself.
    EXPECT_EQ(reported.back(), 3) << frame;
    // Once ended, further steps keep answering that nothing is running.
    EXPECT_FALSE(stop.Step(frame));
  }
}

class ReelTest : public Testing::SceneTest {
 protected:
  ReelTest() {
    game->Build();
    reel = Show<ReelView>("Reel");
    Step();
  }

  const Node& Item(int index) const { return *reel->GetNode().Find("Items")->Children().at(index); }
  // The length of a whole turn, at 190 units for each item.
  float Length() const { return 190.f * static_cast<float>(reel->GetNode().Find("Items")->Children().size()); }
  // Whether the screen could wait for input for a while, for all that the reel's updates would change.
  bool AsksForNoFrame() {
    // Steps first, so that changes still pending are dealt with before the runtime is asked when
    // it is next due.
    Step();
    return runtime.SecondsUntilDue() > 1;
  }

  Ref<ReelView> reel;
};

TEST_F(ReelTest, StopsWithTheChosenItemSharpInTheMiddleAndTheResultRidingOnIt) {
  EXPECT_TRUE(reel->GetNode().Find("Search")->IsActive());
  EXPECT_TRUE(AsksForNoFrame()) << "a reel that has not moved yet, as on the duel's popup, waits";
  reel->StartSpin();
  EXPECT_FALSE(AsksForNoFrame());
  RunFor(0.5f);
  EXPECT_FALSE(reel->GetNode().Find("Search")->IsActive()) << "it covers the reel only until the reel has moved";
  EXPECT_TRUE(Item(2).Get<ReelItemView>().IsBlurred());

  bool stopped = false;
  reel->SetResultAvatar(Sprite{});
  reel->StopSpin(2, [&stopped] { stopped = true; });
  ASSERT_TRUE(RunUntil([&stopped] { return stopped; }, 5));
  EXPECT_FALSE(reel->IsSpinning());
  // The middle of the reel is y = 0, so a stopped item must lie there, and so must the result that
  // rides on it.
  EXPECT_NEAR(Item(2).LocalPosition().y, 0, 0.01f);
  EXPECT_FALSE(Item(2).Get<ReelItemView>().IsBlurred());
  const Node& result = *reel->GetNode().Find("Result");
  EXPECT_TRUE(result.IsActive());
  EXPECT_NEAR(result.LocalPosition().y, 0, 0.01f);
  RunFor(1);
  EXPECT_TRUE(AsksForNoFrame()) << "at rest on its result";

  reel->ShowDefault();
  EXPECT_TRUE(reel->GetNode().Find("Search")->IsActive());
}

TEST_F(ReelTest, ASlotJustPassedIsReachedInTheNextTurnWithoutTurningBack) {
  reel->StartSpin();
  // Finds the item that sits in slot 0 before the spin. The loop has no bound and relies on there
  // being one.
  const int index = [this] {
    for (int item = 0;; ++item) {
      if (reel->SlotOf(item) == 0) return item;
    }
  }();
  RunFor(0.1f);
  ASSERT_GT(reel->Position(), 0) << "slot 0 has been passed";
  const float start = reel->Position();
  float furthest = start;
  bool stopped = false;
  reel->StopSpin(index, [&stopped] { stopped = true; });
  // The limit of 600 frames keeps a reel that never stops from hanging the test.
  for (int frame = 0; frame < 600 && reel->IsSpinning(); ++frame) {
    furthest = std::max(furthest, reel->Position());
    Step();
  }
  // Turning back to the slot would leave the furthest position close to the start, whereas going
  // round takes it more than half a turn further.
  EXPECT_GT(furthest, start + Length() / 2) << "it goes on round to the slot rather than back";
  ASSERT_TRUE(RunUntil([&stopped] { return stopped; }, 5));
  EXPECT_NEAR(Item(index).LocalPosition().y, 0, 0.01f);
}

class RibbonTest : public Testing::SceneTest {
 protected:
  RibbonTest() { game->Build(); }
};

TEST_F(RibbonTest, ClosingAtDoubleSpeedTakesHalfTheTimeAndHidesItself) {
  const Ref<RibbonView> ribbon = Show<RibbonView>("Ribbon");
  ribbon->Init();
  EXPECT_FALSE(ribbon->GetNode().IsActive());
  ribbon->Show(1);
  EXPECT_TRUE(ribbon->GetNode().IsActive());
  RunFor(1);

  Animator& skeleton = ribbon->GetNode().Find("Ribbon")->Get<Animator>();
  Animator& fader = ribbon->GetNode().Find("Fader")->Get<Animator>();
  // Read from the animator, so the test follows the clip if its length changes.
  const float closing = skeleton.ClipLength(RibbonView::HideState);
  const Task<> hidden = ribbon->Hide(2);
  // At double speed 0.3 s is 0.6 s of the close, short of the 0.695 s at which the fader starts;
  // the next 0.1 s brings it to 0.8 s.
  RunFor(0.3f);
  EXPECT_NE(fader.CurrentClip(), "Hide");
  RunFor(0.1f);
  EXPECT_EQ(fader.CurrentClip(), "Hide") << "0.695 s into the close, at double speed";
  EXPECT_FALSE(hidden.IsDone());
  // 0.4 s have already passed, so this runs to half the clip's length and two frames beyond.
  RunFor(closing / 2 - 0.4f + 2 * FrameSeconds);
  EXPECT_TRUE(hidden.IsDone());
  EXPECT_FALSE(ribbon->GetNode().IsActive());
}

}  // namespace
}  // namespace Kelvo::Lumora::Ui
