#include "meta/duel/scene/duel_scene_view.h"

#include <cmath>
#include <limits>

#include "engine/graphics/text.h"
#include "meta/duel/controller/duel_transition_controller.h"
#include "meta/duel/duel_constants.h"
#include "tests/support/scene_test.h"
#include "tests/support/window_pictures.h"

namespace Kelvo::Lumora::Duel {
namespace {

TEST(DuelBoardLayout, ATallerScreenSpreadsTheBoardsByAQuarterOfItsExtraHeightAtMost) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const auto& [height, padding, scale, spread] : {
           std::tuple(1920.f, 0.f, 1.f, 0.f),     // the design's own screen
           std::tuple(1800.f, 0.f, 1.f, 0.f),     // a shorter one never pulls them together
           std::tuple(2000.f, 0.f, 1.f, 0.2f),    // 80 extra pixels
           std::tuple(2000.f, 40.f, 1.f, 0.f),    // taken up by the safe area at both ends
           std::tuple(3000.f, 0.f, 1.f, 0.625f),  // capped at 250 pixels
           std::tuple(nan, 0.f, 1.f, 0.625f),
           std::tuple(4000.f, 0.f, 2.f, 0.4f),  // 160 extra pixels at twice the scale
       }) {
    EXPECT_NEAR(DuelBoardLayout::Spread(height, padding, scale), spread, 1e-4f) << height << " " << padding;
  }
  EXPECT_NEAR(DuelBoardLayout::BaseY(0, true), 6.748f - 6.268f / 2, 1e-4f);
  EXPECT_NEAR(DuelBoardLayout::BaseY(1, false), -0.74f - (6.774f - 1) / 2, 1e-4f);
}

class DuelTransitionTest : public Testing::SceneTest {};

// The versus screen is the first to draw its backdrop: in a window it comes once its pictures are decoded, rather than
// decode them in the frame that it first shows in.
TEST_F(DuelTransitionTest, TheVersusScreenComesOnceItsPicturesAreDecoded) {
  const auto versus = Show<DuelTransitionView>(DuelConstants::DuelTransitionViewKey);
  versus->GetNode().SetActive(false);
  Step();
  const Testing::WindowPictures pictures(scope);
  const Task<> shown = versus->ShowLoadingScreen();
  EXPECT_TRUE(Testing::ShowsWithItsPicturesReady([this] { Step(); }, [this] { return host.FindVisible("Backdrop"); }));
}

class DuelTimerTest : public Testing::SceneTest {
 protected:
  Ref<DuelTimer> timer = ShowXml<DuelTimer>(R"(
    <DuelTimer size="170">
      <RadialFill name="Ring" size="150" radius="64">
        <Image name="Arc" sprite="white" size="150" fill-from="Radial"/>
        <Image name="StartTip" sprite="white" size="16"/>
        <Image name="FinishTip" sprite="white" size="16"/>
      </RadialFill>
      <Text name="Time" style="Number" size="130 80"/>
    </DuelTimer>)");
  Text& time = timer->GetNode().Find("Time")->Get<Text>();
  Image& arc = timer->GetNode().Find("Ring/Arc")->Get<Image>();
};

TEST_F(DuelTimerTest, ShowsWholeSecondsRoundedToEvenAndJumpsWhenFarBehind) {
  timer->Init(99.5f);
  EXPECT_EQ(time.GetText(), "100") << "halves go to the even neighbour";
  EXPECT_EQ(time.FontSize(), DuelTimer::ThreeDigitFontSize);
  timer->Init(120);
  EXPECT_NEAR(arc.Fill(), 1, 1e-4f);

  // A second or more behind, as after a pause: it jumps there and runs down from it.
  timer->UpdateTimer(100);
  RunFor(0.6f);
  EXPECT_EQ(time.GetText(), "99");
  EXPECT_EQ(time.FontSize(), DuelTimer::DefaultFontSize);
  EXPECT_LT(arc.Fill(), 0.84f) << "the ring runs down with the seconds";

  timer->UpdateTimer(0);
  EXPECT_EQ(time.GetText(), "0");
  EXPECT_NEAR(arc.Fill(), 0, 1e-4f);
}

class DuelProgressBarTest : public Testing::SceneTest {
 protected:
  Ref<DuelPlayerProgressBar> bar = ShowXml<DuelPlayerProgressBar>(R"(
    <DuelPlayerProgressBar size="250 34">
      <Image name="Fill" sprite="white" stretch="both" pivot="left" scale="0 1"/>
    </DuelPlayerProgressBar>)");
  Node& fill = *bar->GetNode().Find("Fill");
};

// The bar stands for the whole board and an offset beyond it: a started board shows the offset at once.
TEST_F(DuelProgressBarTest, AStartedBoardShowsItsShareAndTheOffset) {
  for (const auto& [progress, shown] :
       {std::pair(0.f, 0.f), std::pair(0.5f, 0.85f / 1.35f), std::pair(1.f, 1.f), std::pair(0.01f, 0.36f / 1.35f)}) {
    bar->UpdateBar(progress, false);
    EXPECT_NEAR(fill.Scale().x, shown, 1e-4f) << progress;
  }
  bar->UpdateBar(0.5f, true);
  RunFor(DuelPlayerProgressBar::FillSeconds);
  EXPECT_NEAR(fill.Scale().x, 0.85f / 1.35f, 1e-4f) << "animated, it ends at the same length";
}

}  // namespace
}  // namespace Kelvo::Lumora::Duel
