#include "meta/cards/view/card_collection_view.h"

#include <gtest/gtest.h>

#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

const ViewRegistration<CardCollectionPanel> Registration;

constexpr const char* CollectionXml = R"(
  <CardCollectionView with="CanvasScaler" stretch="both">
    <CardCollectionPanel name="Bookshelf" stretch="both"/>
    <CardCollectionPanel name="CardPage" stretch="both" alpha="0"/>
    <CardCollectionInfoView name="Info" stretch="both" alpha="0">
      <Button name="Back" size="200 200" at="-300 0"/>
      <Button name="Exit" size="200 200" at="300 0"/>
    </CardCollectionInfoView>
    <CardCollectionPanel name="TradeCorner" stretch="both" alpha="0"/>
  </CardCollectionView>)";

class CardCollectionViewTest : public Testing::SceneTest {
 protected:
  // A screen of `size` pixels and `dpi`, all of it safe.
  void Build(Vec2 size, float dpi) {
    game->BindInstance<Ui::ScreenMetrics>(game->Make<Ui::ScreenMetrics>(size, Rect{-size / 2.f, size / 2.f}, dpi));
    game->Build();
    view = ShowXml<CardCollectionView>(CollectionXml);
    view->DismissClicked.Subscribe(&*view, [this] { ++dismissals; });
    Step();
  }

  Node& Panel(const char* name) const { return *view->GetNode().Find(name); }
  void TapButton(const char* path) const { view->GetNode().Find(path)->Get<Button>().Click(); }

  Ref<CardCollectionView> view;
  int dismissals = 0;
};

TEST_F(CardCollectionViewTest, TheShelfFollowsTheScreenClassWhileAPageIsLaidOutForThePhone) {
  using enum StampCollectionPanelType;
  // A 9.4 inch tablet, 1600 x 2560.
  Build({1600, 2560}, 320);
  const Ui::CanvasScaler& scaler = view->GetNode().Get<Ui::CanvasScaler>();
  struct Expected {
    Vec2 reference;
    Ui::CanvasScaler::ScaleMode mode;
    float scale;
    Vec2 size;
  };
  const auto expect = [&](const Expected& expected, const char* where) {
    EXPECT_EQ(scaler.ReferenceResolution(), expected.reference) << where;
    EXPECT_EQ(scaler.Mode(), expected.mode) << where;
    EXPECT_NEAR(view->GetNode().Scale().x, expected.scale, 1e-4f) << where;
    EXPECT_NEAR(view->GetNode().Size().x, expected.size.x, 0.01f) << where;
    EXPECT_NEAR(view->GetNode().Size().y, expected.size.y, 0.01f) << where;
  };
  // Matched by width: 1600 / 1440; expanded: the 1080 x 1920 fits by its height, 2560 / 1920.
  const Expected shelf{Ui::ScreenMetrics::TabletRef,
                       Ui::CanvasScaler::ScaleMode::MatchWidth,
                       1600 / 1440.f,
                       {1440, 2560 * 1440 / 1600.f}};
  const Expected page{
      Ui::ScreenMetrics::MobileRef, Ui::CanvasScaler::ScaleMode::Expand, 2560 / 1920.f, {1600 * 1920 / 2560.f, 1920}};
  expect(shelf, "first frame");
  view->OpenPanel(StampPage, 0.15f, 0.15f);
  expect(page, "card page");
  view->OpenPanel(InfoPanel, 0.15f, 0.15f);
  expect(shelf, "info page");
  view->OpenPanel(TradeCorner, 0, 0);
  expect(page, "trade corner");
  view->OpenPanel(Bookshelf, 0.15f, 0.15f);
  expect(shelf, "shelf again");
}

TEST_F(CardCollectionViewTest, APhoneKeepsItsOwnPixelsOnEveryPanel) {
  Build(ScreenSize, Ui::ScreenMetrics::PhoneDpi);
  for (const auto type : {StampCollectionPanelType::StampPage, StampCollectionPanelType::Bookshelf}) {
    view->OpenPanel(type, 0, 0);
    EXPECT_FLOAT_EQ(view->GetNode().Scale().x, 1);
    EXPECT_EQ(view->GetNode().Size(), ScreenSize);
  }
}

TEST_F(CardCollectionViewTest, TheInfoPageLeadsBackToTheShelfOrOutOfTheScene) {
  using enum StampCollectionPanelType;
  Build(ScreenSize, Ui::ScreenMetrics::PhoneDpi);
  // Opening the shown panel dismisses nothing.
  view->OpenPanel(Bookshelf, 0.15f, 0.15f);
  RunFor(0.3f);
  EXPECT_TRUE(Panel("Bookshelf").IsActive());
  EXPECT_FLOAT_EQ(Panel("Bookshelf").Alpha(), 1);

  view->OpenPanel(InfoPanel, 0.15f, 0.15f);
  RunFor(0.3f);
  EXPECT_FALSE(Panel("Bookshelf").IsActive());
  TapButton("Info/Exit");
  EXPECT_EQ(dismissals, 1);
  EXPECT_EQ(view->GetActivePanel(), InfoPanel);

  // For the tutorial only the back button leaves, and it needs no controller.
  view->SetEnableInfoExitButtonForTutorial(false);
  EXPECT_FALSE(Panel("Info/Exit").IsActive());
  TapButton("Info/Back");
  EXPECT_EQ(view->GetActivePanel(), Bookshelf);
  RunFor(0.3f);
  EXPECT_TRUE(Panel("Bookshelf").IsActive());
  EXPECT_FALSE(Panel("Info").IsActive());
  EXPECT_EQ(dismissals, 1);
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
