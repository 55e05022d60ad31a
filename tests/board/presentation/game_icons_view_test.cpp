/*
 * Drives the icon columns at the sides of the board from a list of active icons in the model.
 * Changes to the list and calls of RemoveIcon() take effect only in UpdateIcons(), which each test
 * awaits before it looks for the result. The columns slide in and out separately from that, and
 * tell their icons whether they are shown.
 */
#include "board/presentation/scene/game_icons_view.h"

#include "engine/motion/curve.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Game {
namespace {

constexpr std::string_view Key = "LadyBugInGameIcon";
const GameIconData Ladybug{GameIconData::GameIconSide::Left, std::string(Key)};

class GameIconsViewTest : public Testing::SceneTest {
 protected:
  GameIconsViewTest() {
    Downloaded("LadyBug");
    // The model already exists, since member initialisers run before this body. It is bound before
    // Build(), and the view is made after it.
    game->BindInstance(model);
    game->Build();
    icons = ShowXml<GameIconsView>(R"(
      <GameIconsView><Node name="LeftSide" at="0 640"/><Node name="RightSide" at="0 640"/></GameIconsView>)");
  }

  void Update() { Await(icons->UpdateIcons()); }
  GameIconBase* Icon() const { return static_cast<GameIconBase*>(icons->GetIcon(std::string(Key))); }
  float ColumnX(std::string_view side) { return icons->GetNode().Find(side)->LocalPosition().x; }

  LogCapture log;
  Ref<GameModel> model = game->Make<GameModel>();
  Ref<GameIconsView> icons;
};

TEST_F(GameIconsViewTest, AnIconComesWithTheNextUpdateAndGoesWithTheOneAfterItsRemoval) {
  model->activeIcons = {Ladybug};
  EXPECT_EQ(Icon(), nullptr);
  Update();
  // The Ref lets the test ask the icon whether it was destroyed after the view has let go of it.
  const Ref<GameIconBase> icon = Icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->GetNode().Parent(), icons->GetNode().Find("LeftSide"));

  // Still listed, so the update takes the mark away; and one declared again before the update stays too.
  icons->RemoveIcon(Ladybug);
  Update();
  EXPECT_EQ(Icon(), icon.Get());
  icons->RemoveIcon(Ladybug);
  model->activeIcons.clear();
  model->activeIcons.push_back(Ladybug);
  Update();
  EXPECT_EQ(Icon(), icon.Get());
  EXPECT_FALSE(icon->GetNode().IsDestroyed());

  // A removal shows until the next update.
  icons->RemoveIcon(Ladybug);
  model->activeIcons.clear();
  EXPECT_EQ(Icon(), icon.Get());
  Update();
  EXPECT_EQ(Icon(), nullptr);
  EXPECT_TRUE(icon->GetNode().IsDestroyed());
  icons->RemoveIcon(Ladybug);
  Update();
  EXPECT_EQ(Icon(), nullptr);
}

TEST_F(GameIconsViewTest, AnIconThatCannotBeLoadedIsLeftOutAndTheOthersCome) {
  // The bad icon comes first, so the update has to carry on past the failure to reach the good
  // one.
  model->activeIcons = {{GameIconData::GameIconSide::Right, "NoSuchIcon"}, Ladybug};
  Update();
  EXPECT_EQ(icons->GetIcon("NoSuchIcon"), nullptr);
  EXPECT_NE(Icon(), nullptr);
  EXPECT_EQ(icons->GetNode().Find("RightSide")->Children().size(), 0u);
  EXPECT_EQ(log.Errors().size(), 1u) << "the failure is logged, and not passed on";
}

TEST_F(GameIconsViewTest, TheColumnsWaitBeyondTheScreenAndTheIconsKnowWhenTheyAreSeen) {
  const Curve linear{{0, 0}, {1, 1}};
  model->activeIcons = {Ladybug};
  Update();
  const Ref<GameIconBase> icon = Icon();
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(ColumnX("LeftSide"), -1080);
  EXPECT_FLOAT_EQ(ColumnX("RightSide"), 1080);
  EXPECT_FALSE(icon->IsShown());

  icons->PlayEnterAnim(0.4f, 0.1f, linear);
  EXPECT_TRUE(icon->IsShown());
  // The column is still on its way after 0.3 s, and has come to rest by 0.6 s.
  RunFor(0.3f);
  EXPECT_GT(ColumnX("LeftSide"), -1080);
  EXPECT_LT(ColumnX("LeftSide"), -402.8f);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(ColumnX("LeftSide"), -402.8f);
  EXPECT_FLOAT_EQ(ColumnX("RightSide"), 402.8f);

  icons->SetInteraction(true);
  EXPECT_TRUE(icon->IsInteractable());

  // At half the scale the columns must go twice as far to leave the screen.
  icons->GetNode().SetScale(0.5f);
  icons->Hide(0.2f, 0, linear);
  EXPECT_FALSE(icon->IsShown());
  RunFor(0.3f);
  // The offset is in the view's own units: 1080 divided by the scale of 0.5 gives 2160.
  EXPECT_FLOAT_EQ(ColumnX("LeftSide"), -2160);
  EXPECT_FLOAT_EQ(ColumnX("RightSide"), 2160);
  EXPECT_EQ(log.Errors(), std::vector<std::string>());
}

}  // namespace
}  // namespace Kelvo::Lumora::Game
