#include "engine/widgets/recycling_list.h"

#include <map>

#include "engine/graphics/renderer.h"
#include "engine/graphics/scene_renderer.h"
#include "engine/host/window.h"
#include "engine/view.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Testing {
namespace {

// A header of 300 pixels and then rows of 100, every tenth of them a divider of 50.
class Adapter final : public Object, public IListAdapter {
 public:
  int ItemType(int index) const override { return index == 0 ? 0 : index % 10 == 0 ? 2 : 1; }
  void OnHolderCreated(ListHolder& holder) override { ++created[holder.Type()]; }
  void BindHolder(ListHolder& holder) override {
    if (holder.Type() != ItemType(holder.Index())) ++mismatches;
    holder.Get<Text>().SetText(std::to_string(holder.Index()));
    bound.push_back(holder.Index());
  }
  void OnBeforeRecycle(ListHolder& holder, int newIndex) override { recycled.emplace_back(holder.Index(), newIndex); }

  std::map<int, int> created;
  std::vector<int> bound;
  std::vector<std::pair<int, int>> recycled;
  int mismatches = 0;
};

class RecyclingListTest : public SceneTest {
 protected:
  RecyclingListTest() {
    Templates& templates = scope.Resolve<Templates>();
    templates.Define("Header", R"(<Text size="600 300" text=""/>)");
    templates.Define("Line", R"(<Text size="600 100" text=""/>)");
    templates.Define("Divider", R"(<Text size="600 50" text=""/>)");
  }

  Ref<RecyclingList> ShowList(std::string attributes, int count) {
    const Ref<RecyclingList> list = ShowXml<RecyclingList>("<ScrollView with=\"RecyclingList\" size=\"600 1000\" " +
                                                           attributes + R"(><Node name="Content" stretch="x"/>
         </ScrollView>)");
    list->SetTemplates({"Header", "Line", "Divider"});
    list->SetAdapter(adapter.Get());
    list->Reset(count);
    Step();
    return list;
  }

  // Of the item's view, in pixels below the window's top.
  float TopInWindow(const RecyclingList& list, int index) const {
    const ListHolder* holder = list.VisibleHolder(index);
    return holder ? list.GetNode().WorldRect().max.y - holder->View().WorldRect().max.y : -1;
  }

  Ref<Adapter> adapter = scope.Make<Adapter>();
};

TEST_F(RecyclingListTest, ScrollingShowsEachItemOnceAndReusesViewsOfItsTypeOnly) {
  const Ref<RecyclingList> list = ShowList(R"(spacing="0 10" padding-top="20" padding-bottom="30")", 200);
  // 20 above, the header, 180 lines and 19 dividers with 10 between each two items, and 30 below.
  EXPECT_EQ(list->Scroll().Content().Size().y, 20 + 300 + 180 * 100 + 19 * 50 + 199 * 10 + 30);
  EXPECT_EQ(TopInWindow(*list, 0), 20);
  EXPECT_EQ(TopInWindow(*list, 1), 330);
  EXPECT_FALSE(list->VisibleHolder(20));

  // Down to the end and back, a little at a time, as a drag would.
  for (float offset = 0; offset < list->Scroll().MaxOffset(); offset += 37) list->Scroll().SetOffset(offset);
  list->Scroll().SetOffset(list->Scroll().MaxOffset());
  for (float offset = list->Scroll().MaxOffset(); offset > 0; offset -= 53) list->Scroll().SetOffset(offset);
  list->Scroll().SetOffset(0);

  EXPECT_EQ(adapter->mismatches, 0);
  // A window of 1000 pixels and half of it beyond each end never hold more than 21 lines and 5 dividers.
  EXPECT_LE(adapter->created[1], 22);
  EXPECT_LE(adapter->created[2], 6);
  EXPECT_EQ(adapter->created[0], 1);
  // Each item was bound on the way down and again on the way up, each time as its view was made beyond the window and
  // again as it came into sight, but for those at either end.
  std::map<int, int> bindings;
  for (int index : adapter->bound) ++bindings[index];
  EXPECT_EQ(bindings.size(), 200u);
  EXPECT_EQ(bindings[100], 4);
  // Every recycling named the item left, and the one taken or none.
  for (const auto& [from, to] : adapter->recycled) {
    EXPECT_GE(from, 0);
    if (to >= 0) EXPECT_EQ(adapter->ItemType(from), adapter->ItemType(to));
  }
  EXPECT_EQ(list->VisibleHolder(3)->Get<Text>().GetText(), "3");
  EXPECT_EQ(list->VisibleHolders().front()->Index(), 0);
}

TEST_F(RecyclingListTest, ViewsMadeAheadAreBoundByTheFirstFillInsteadOfMade) {
  const Ref<RecyclingList> list = ShowXml<RecyclingList>(R"(<ScrollView with="RecyclingList" size="600 1000">
       <Node name="Content" stretch="x"/></ScrollView>)");
  list->SetTemplates({"Header", "Line", "Divider"});
  list->SetAdapter(adapter.Get());
  list->MakeAhead(1, 4);
  list->MakeAhead(1, 4);
  EXPECT_EQ(adapter->created[1], 4);
  EXPECT_TRUE(adapter->bound.empty());
  Step();
  list->MakeAhead(1, 7);
  list->Reset(20);
  Step();
  // The header and seven lines fill the window, and only the header was still to be made.
  EXPECT_EQ(adapter->created[1], 7);
  EXPECT_EQ(adapter->created[0], 1);
  EXPECT_EQ(adapter->bound, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(TopInWindow(*list, 7), 1000 - 100);
  EXPECT_EQ(list->VisibleHolder(7)->Get<Text>().GetText(), "7");
  // The lines stand in the content in the order of their items, as a search of the tree finds them.
  std::vector<std::string> lines;
  for (const auto& view : list->Scroll().Content().Children()) {
    if (view->IsActive() && view->Get<Text>().GetText() != "0") lines.push_back(view->Get<Text>().GetText());
  }
  EXPECT_EQ(lines, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
}

// Views are made beyond the window's ends as far as what the list holds is listed ahead of the scroll, a few a frame,
// so that the rows drawn ahead of a drag hold the items that it brings in: each row of the content is drawn into the
// list's picture once as the scroll brings it in, and none again as its item comes into sight, which a view made only
// then would change. Each frame still shows what the whole list draws.
TEST_F(RecyclingListTest, ItemsComeIntoSightDrawnAheadOfTheScroll) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Row",
                   R"(<Image sprite="white" size="600 100" color="#3366CC"><Text size="600 100" text=""/></Image>)");
  const Ref<RecyclingList> list = ShowXml<RecyclingList>(R"(<ScrollView with="RecyclingList" size="600 1000">
       <Node name="Content" stretch="x"/></ScrollView>)");
  list->SetTemplates({"Row", "Row", "Row"});
  list->SetAdapter(adapter.Get());
  list->Reset(100);
  Step(4);
  // Of each item within the reach, its view at its place, though only those in sight are the window's.
  const auto viewsAhead = [&] {
    std::vector<int> ahead;
    const Rect window = list->GetNode().WorldRect();
    for (const auto& view : list->Scroll().Content().Children()) {
      if (!view->IsActive()) continue;
      const int index = std::stoi(view->FindAll<Text>(true).front()->GetText());
      EXPECT_NEAR(window.max.y - view->WorldRect().max.y, list->ItemTop(index) - list->Scroll().Offset(), 0.01f);
      if (!list->VisibleHolder(index)) ahead.push_back(index);
    }
    std::ranges::sort(ahead);
    return ahead;
  };
  // Half the window beyond its bottom: five more items.
  EXPECT_EQ(viewsAhead(), (std::vector<int>{10, 11, 12, 13, 14}));

  Window window{"Test", Window::Mode::Offscreen};
  Renderer renderer;
  SceneRenderer scene;
  // A pixel of the surface is six of the screen.
  constexpr glm::ivec2 Size{180, 320};
  constexpr int Move = 42;
  Stage& stage = scope.Resolve<Stage>();
  renderer.Draw(scene.Build(stage), Size.x, Size.y);
  // The picture of the list is made once its window has stood for a frame.
  for (int still = 0; still < 2; ++still) renderer.DrawChanges(scene.Build(stage), Size.x, Size.y);
  int rows = 0;
  const auto scrollTo = [&](float offset) {
    SCOPED_TRACE(offset);
    list->Scroll().SetOffset(offset);
    Step();
    const DrawList& drawn = scene.Build(stage);
    renderer.DrawChanges(drawn, Size.x, Size.y);
    rows += renderer.LayerRowsDrawn();
    EXPECT_EQ(renderer.Read(Size.x, Size.y).pixels, renderer.Capture(drawn, Size.x, Size.y).pixels);
  };
  for (int offset = Move; offset <= 40 * Move; offset += Move) scrollTo(static_cast<float>(offset));
  const std::vector<int> ahead = viewsAhead();
  EXPECT_TRUE(!ahead.empty() && ahead.back() == list->VisibleHolders().back()->Index() + 5);
  // Down, then back up: each way, the rows brought in, and the reach's end rounded to a pixel at each move.
  for (int offset = 39 * Move; offset >= 0; offset -= Move) scrollTo(static_cast<float>(offset));
  // The first move draws the picture, all of the reach.
  EXPECT_LE(rows, (1000 + 2 * 500 + 2 * 40 * Move) / 6 + 20);
  EXPECT_EQ(adapter->mismatches, 0);
}

TEST_F(RecyclingListTest, JumpsAndGlidesToAnItemAtAPlaceOfTheWindow) {
  const Ref<RecyclingList> list = ShowList("", 100);
  // Item 51 is a line whose top lies 300 + 50 lines and dividers below the top: 300 + 45 * 100 + 5 * 50.
  list->ScrollTo(51, 0.5f, 0.5f);
  EXPECT_EQ(list->ItemTop(51), 5050);
  EXPECT_EQ(TopInWindow(*list, 51), 500 - 50);
  list->ScrollTo(99, 0, 0);
  EXPECT_EQ(list->Scroll().Offset(), list->Scroll().MaxOffset());
  list->ScrollTo(0, 0.5f, 0.5f);
  EXPECT_EQ(list->Scroll().Offset(), 0);

  const Tween glide = list->SmoothScrollTo(30, 0.5f);
  EXPECT_FALSE(list->SmoothScrollTo(60, 0.5f).IsActive());
  RunFor(0.25f);
  EXPECT_GT(list->Scroll().Offset(), 0);
  EXPECT_FALSE(list->VisibleHolder(30) && TopInWindow(*list, 30) == 0);
  RunFor(0.3f);
  EXPECT_FALSE(glide.IsActive());
  EXPECT_EQ(TopInWindow(*list, 30), 0);
  EXPECT_TRUE(list->SmoothScrollTo(60, 0.5f, 0, 0, true).IsActive());
}

TEST_F(RecyclingListTest, AGridFillsRowsFromTheLeftAndFollowsRemovalsAndResets) {
  Templates& templates = scope.Resolve<Templates>();
  templates.Define("Cell", R"(<Text size="200 250" text=""/>)");
  const Ref<RecyclingList> list = ShowXml<RecyclingList>(R"(
    <ScrollView with="RecyclingList" size="700 600" columns="3" spacing="50 20">
      <Node name="Content" stretch="x"/></ScrollView>)");
  struct Cells final : Object, IListAdapter {
    void BindHolder(ListHolder& holder) override { holder.Get<Text>().SetText(labels.at(holder.Index())); }
    std::vector<std::string> labels{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
  };
  const Ref<Cells> cells = scope.Make<Cells>();
  list->SetTemplates({"Cell"});
  list->SetAdapter(cells.Get());
  list->Reset(10);
  EXPECT_FALSE(list->IsInitialized());
  Step();
  EXPECT_TRUE(list->IsInitialized());

  EXPECT_EQ(list->Scroll().Content().Size().y, 4 * 250 + 3 * 20);
  // Two rows and a part of the third are in sight.
  EXPECT_EQ(list->VisibleHolders().size(), 9u);
  const ListHolder& fifth = *list->VisibleHolder(4);
  EXPECT_EQ(fifth.Row(), 1);
  EXPECT_EQ(fifth.Column(), 1);
  EXPECT_EQ(fifth.View().WorldRect().Center().x, list->GetNode().WorldRect().Center().x);
  EXPECT_EQ(list->VisibleHolder(3)->View().WorldRect().Center().x - list->GetNode().WorldRect().Center().x, -250);

  cells->labels.erase(cells->labels.begin());
  list->Remove(0);
  list->Refresh();
  EXPECT_EQ(list->VisibleHolder(3)->Get<Text>().GetText(), "e");
  EXPECT_EQ(list->VisibleHolder(3)->Column(), 0);
  EXPECT_EQ(list->Scroll().Content().Size().y, 3 * 250 + 2 * 20);

  list->ScrollTo(8);
  cells->labels = {"x", "y"};
  list->Reset(2);
  Step();
  EXPECT_EQ(list->Scroll().Offset(), 0);
  EXPECT_EQ(list->VisibleHolders().size(), 2u);
  EXPECT_EQ(list->VisibleHolder(1)->Get<Text>().GetText(), "y");
}

}  // namespace
}  // namespace Kelvo::Testing
