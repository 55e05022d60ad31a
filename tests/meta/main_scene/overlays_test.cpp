#include "kit/loading/level_loading_controller.h"
#include "kit/loading/level_loading_view.h"
#include "meta/main_scene/overlays/loading_canvas_view.h"
#include "tests/support/held_picture.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using OverlaysTest = Testing::SceneTest;

TEST_F(OverlaysTest, TheLoadingScreenStaysUpForAMinimumTime) {
  game->BindInstance<ILevelLoadingView>(Show<LevelLoadingView>("LevelLoading"));
  game->Build();
  const auto loading = game->Make<LevelLoadingController>();
  Await(loading->Show());
  const Task<> hiding = loading->Hide();
  RunFor(0.5f);
  ASSERT_TRUE(host.FindVisible("LevelLoading"));
  EXPECT_EQ(host.FindVisible("LevelLoading")->Alpha(), 1);
  RunFor(0.4f);
  EXPECT_TRUE(hiding.IsDone());
  EXPECT_FALSE(host.FindVisible("LevelLoading"));
}

TEST_F(OverlaysTest, TheSpinnerBlocksAtOnceButShowsOnlyForALongWait) {
  const auto canvas = Show<LoadingCanvasView>("LoadingCanvas");
  canvas->Show();
  RunFor(0.4f);
  EXPECT_TRUE(canvas->GetNode().IsActive());
  canvas->Hide();
  RunFor(0.1f);
  canvas->Show();
  RunFor(0.4f);
  EXPECT_TRUE(canvas->GetNode().IsActive());
  EXPECT_FALSE(host.FindVisible("Spinner"));
  RunFor(0.4f);
  EXPECT_TRUE(host.FindVisible("Spinner"));
  canvas->Hide();
  RunFor(0.3f);
  EXPECT_FALSE(canvas->GetNode().IsActive());
}

// The spinner comes once the screen has dimmed; in a window its pictures are decoded meanwhile, so that the frame that
// turns it on does not decode them, and it waits for any still decoding.
TEST_F(OverlaysTest, TheSpinnerShowsOnceItsPicturesAreDecoded) {
  const auto canvas = Show<LoadingCanvasView>("LoadingCanvas");
  Testing::HeldPicture picture(scope);
  picture.AddTo(*canvas->GetNode().Find("Spinner"));
  canvas->Show();
  RunFor(1.5f);
  EXPECT_FALSE(host.FindVisible("Spinner"));

  picture.Decoded();
  EXPECT_TRUE(StepUntilInRealTime([this] { return host.FindVisible("Spinner"); }));
  EXPECT_TRUE(canvas->GetNode().IsActive());
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
