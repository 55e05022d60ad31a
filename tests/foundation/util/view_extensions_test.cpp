/*
 * Checks the layout helpers and the highlighter on a view placed under a screen root.
 */
#include "foundation/util/view_extensions.h"

#include "engine/scene/stage.h"
#include "foundation/util/view_highlighter.h"
#include "tests/support/runtime_test.h"

namespace Kelvo {
namespace {

struct ViewExtensionsTest : Testing::RuntimeTest {
  ViewExtensionsTest() {
    scope.Bind<Stage>();
    scope.Build();
    screen = scope.Resolve<Stage>().AddRoot(scope, "Screen");
    view = &screen->AddChild("View");
  }

  Ref<Node> screen;
  Ref<Node> view;
};

TEST_F(ViewExtensionsTest, InsetsCountInwardsAndBoundsFollowTheTarget) {
  view->SetAnchors({0, 0}, {1, 1});
  SetAllOffsets(*view, 1, 2, 3, 4);
  AddTop(*view, 10);
  SetRight(*view, 20);
  // The insets were left 1, right 2, top 3, bottom 4. Right and top are stored negated: top is -(3
  // + 10) = -13.
  EXPECT_EQ(view->Offsets(), (Rect{{1, 4}, {-20, -13}}));

  screen->SetScale(2);
  // Measured in the screen's own space, so its scale drops out: 540 - 20 = 520.
  EXPECT_EQ(TransformBoundsTo(view.Get(), *screen), (Rect{{-539, -956}, {520, 947}}));
}

TEST_F(ViewExtensionsTest, RemovingTheHighlightRestoresTheViewsOwnLayer) {
  view->SetLayer(5);
  Highlight(*view);
  EXPECT_EQ(view->Layer(), HighestSortingOrder);
  Lowlight(*view);
  EXPECT_EQ(view->Layer(), 0);
  RemoveHighlighter(*view);
  // Layer 5 was remembered by Highlight, and Lowlight's 0 did not replace it.
  EXPECT_EQ(view->Layer(), 5);
}

}  // namespace
}  // namespace Kelvo
