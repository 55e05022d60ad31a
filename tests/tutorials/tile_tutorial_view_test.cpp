#include "tutorials/game/tile_tutorial_view.h"

#include "board/core/game_input.h"
#include "engine/scene/draw_order.h"
#include "tests/board/presentation/shown_board.h"
#include "tests/board/rules/test_levels.h"
#include "tests/support/held_picture.h"
#include "tests/support/scene_test.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Tutorials {
namespace {

using Game::GameIconData;
using Game::IGameIconBase;

// The columns of event icons, as far as a dim cares about them.
struct Icons final : Object, Game::IGameIconsView {
  Task<> UpdateIcons() override { return {}; }
  IGameIconBase* GetIcon(const std::string&) const override { return nullptr; }
  void RemoveIcon(const GameIconData&) override {}
  void SetInteraction(bool) override {}
  void PlayEnterAnim(float, float, const Curve&) override {}
  void Hide(float, float, const Curve&) override {}
  Node& SortingGroup() const override { return *group; }
  int DefaultSortingOrder() const override { return 1009; }

  Ref<Node> group;
};

class TileTutorialViewTest : public Testing::SceneTest {
 protected:
  TileTutorialViewTest() {
    const std::shared_ptr<Scope> tutorials = board.GetScope().CreateChild("Tutorials");
    tutorials->BindInstance(Ref(&board.View()));
    tutorials->BindInstance<Game::IGameIconsView>(icons);
    tutorials->Bind<Ui::ViewHierarchyManager>();
    tutorials->Build();
    icons->group = tutorials->Make<Node>();
    // As the game scene's tutorials lie over its board.
    scope.Resolve<Templates>().Define("TestTutorials", R"(
      <Node stretch="both" layer="1011">
        <TileTutorialView name="TileTutorial" stretch="both" alpha="0" active="false">
          <TutorialOverlay name="Overlay" alpha="0.6"/>
          <TutorialSpeech name="Speech"/>
          <TilePointer name="TilePointer" layer="1014"/>
        </TileTutorialView>
      </Node>)");
    const Ref<Node> root = Instantiate<Node>(*tutorials->Make<Node>(), "TestTutorials", *screen);
    view = &root->Find("TileTutorial")->Get<TileTutorialView>();
  }

  void Tap(int cellId) {
    board.Get<Game::GameInputController>().OnPointerDown(cellId);
    board.Get<Game::GameInputController>().OnPointerUp(cellId);
  }
  Node& TileOf(int cellId) const { return board.View().Grid().GetCellView(cellId).GetMember()->GetNode(); }
  Node& TileInSlot(int slot) const { return board.View().Tray().GetCell(slot).GetMember()->GetNode(); }
  Node& Overlay() const { return *view->GetNode().Find("Overlay"); }
  Node& TrayFrame() const { return *board.View().Tray().GetNode().Find("Frame"); }
  // A tile of the triple that is blasting, once there is one.
  Node* Blasting() const {
    const std::vector<Ref<Image>> images = board.View().BlastParent().FindAll<Image>();
    return images.empty() ? nullptr : &images.front()->GetNode();
  }

  // Whether the first node's graphics are all drawn after the second's.
  bool IsDrawnOver(const Node& upper, const Node& lower) {
    std::optional<size_t> lowest;
    std::optional<size_t> highest;
    const std::span<const DrawItem> items = _drawOrder.Build(scope.Resolve<Stage>().Roots());
    for (size_t index = 0; index < items.size(); ++index) {
      const Node& node = items[index].graphic->GetNode();
      if (&node == &upper || node.IsUnder(upper)) lowest = lowest ? lowest : index;
      if (&node == &lower || node.IsUnder(lower)) highest = index;
    }
    EXPECT_TRUE(lowest && highest) << "not both are drawn";
    return lowest && highest && *lowest > *highest;
  }

  Game::ShownBoard board{*game, *screen};
  Ref<Icons> icons = game->Make<Icons>();
  TileTutorialView* view = nullptr;

 private:
  DrawOrder _drawOrder;
};

TEST_F(TileTutorialViewTest, OnlyTheHighlightedCellsAndATileInFlightStandOutOfTheDim) {
  board.Load(Game::Drawable(Game::TestLevel("AAABBB")));
  Await(view->Show({.highlightedCells = {0, 1, 2}, .showOverlay = true}));
  EXPECT_TRUE(IsDrawnOver(TileOf(0), Overlay()));
  EXPECT_TRUE(IsDrawnOver(Overlay(), TileOf(3)));
  EXPECT_EQ(icons->group->SortingOrder(), OverlayUnderSortingOrder);

  Tap(0);
  Step();
  Node& flying = board.View().Grid().LevelParent().FindAll<Image>().at(0)->GetNode();
  EXPECT_TRUE(IsDrawnOver(flying, Overlay())) << "the tapped tile flies over the dim";
  RunFor(1);
  EXPECT_TRUE(IsDrawnOver(Overlay(), TileInSlot(0))) << "and lands in the tray under it";

  Tap(1);
  Tap(2);
  ASSERT_TRUE(RunUntil([&] { return Blasting(); }, 2));
  EXPECT_TRUE(IsDrawnOver(Overlay(), *Blasting())) << "a triple blasts under the dim with the tray";

  // Once the dim has gone, blasts are drawn over the tray again, and the icons go back.
  Await(view->Hide(false));
  RunFor(1);
  for (const int cellId : {3, 4, 5}) Tap(cellId);
  ASSERT_TRUE(RunUntil([&] { return Blasting(); }, 2));
  EXPECT_TRUE(IsDrawnOver(*Blasting(), TrayFrame()));
  EXPECT_EQ(icons->group->SortingOrder(), 1009);
}

// A lesson draws from pages that nothing shown before it holds: in a window it fades in once they are decoded, the
// frames going on meanwhile, rather than decode them in the frame that first shows it. One hidden meanwhile stays away.
TEST_F(TileTutorialViewTest, ShowsOnceItsPicturesAreDecoded) {
  board.Load(Game::Drawable(Game::TestLevel("AAABBB")));
  for (const bool isHiddenMeanwhile : {false, true}) {
    SCOPED_TRACE(isHiddenMeanwhile ? "hidden meanwhile" : "shown");
    Testing::HeldPicture picture(scope);
    picture.AddTo(*view->GetNode().Find("Speech"));
    const Task<> shown = view->Show({.highlightedCells = {0, 1, 2}, .showOverlay = true});
    RunFor(1);
    EXPECT_FALSE(host.FindVisible("TileTutorial/Overlay"));
    EXPECT_FALSE(host.FindVisible("TileTutorial/Speech"));
    if (isHiddenMeanwhile) Await(view->Hide(false));

    picture.Decoded();
    StepUntilInRealTime([&shown] { return shown.IsDone(); });
    RunFor(1);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_EQ(host.FindVisible("TileTutorial/Speech") != nullptr, !isHiddenMeanwhile);
    Await(view->Hide(false));
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Tutorials
