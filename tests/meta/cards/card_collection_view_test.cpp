#include "meta/cards/view/card_collection_view.h"

#include <gtest/gtest.h>

#include <future>

#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

// A panel that turns its spinner on as it comes in, as the trade corner does while it fetches.
class SpinningPanel final : public CardCollectionPanel {
 public:
  std::vector<Ref<Node>> TurnedOnAsItShows() const override { return {Ref(GetNode().Find("Spinner"))}; }
};

const ViewRegistration<CardCollectionPanel, SpinningPanel> Registration;

constexpr const char* CollectionXml = R"(
  <CardCollectionView with="CanvasScaler" stretch="both">
    <CardCollectionPanel name="Bookshelf" stretch="both"/>
    <CardCollectionPanel name="CardPage" stretch="both" alpha="0"/>
    <CardCollectionInfoView name="Info" stretch="both" alpha="0">
      <Button name="Back" size="200 200" at="-300 0"/>
      <Button name="Exit" size="200 200" at="300 0"/>
    </CardCollectionInfoView>
    <SpinningPanel name="TradeCorner" stretch="both" alpha="0"><Node name="Spinner" active="false"/></SpinningPanel>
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

// Each panel draws pages of its own, which the driver gives back while another panel shows: in a window the panel comes
// in once they are decoded again, with those of what it turns on as it shows, the one before it staying meanwhile, so
// that the frame that shows it decodes none.
TEST_F(CardCollectionViewTest, APanelComesInOnceItsPicturesAreDecoded) {
  using enum StampCollectionPanelType;
  Build(ScreenSize, Ui::ScreenMetrics::PhoneDpi);
  PictureGate& pictures = scope.Resolve<PictureGate>();
  pictures.Install([](const std::shared_ptr<Texture>& picture) { return picture->IsReadyAhead(); });
  const struct {
    StampCollectionPanelType panel;
    const char* name;
    const char* pictured;
    StampCollectionPanelType before;
  } cases[] = {{StampPage, "CardPage", "CardPage", Bookshelf},
               {TradeCorner, "TradeCorner", "TradeCorner/Spinner", StampPage}};
  for (const auto& c : cases) {
    std::promise<void> decoding;
    const auto texture = std::make_shared<Texture>(1, 1, [decoded = decoding.get_future().share()] {
      decoded.wait();
      return Bitmap::Blank(1, 1);
    });
    Panel(c.pictured).AddChild("Picture").Add<Image>()->SetSprite(Sprite{.texture = texture, .size = {200, 200}});
    view->OpenPanel(c.panel, 0.15f, 0.15f);
    view->OpenPanel(InfoPanel, 0.15f, 0.15f);
    RunFor(1);
    EXPECT_FALSE(Panel(c.name).IsActive()) << c.pictured;
    EXPECT_EQ(view->GetActivePanel(), c.before) << c.pictured;

    decoding.set_value();
    for (const auto start = std::chrono::steady_clock::now();
         view->GetActivePanel() != c.panel && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
      Step();
    }
    RunFor(0.3f);
    EXPECT_EQ(view->GetActivePanel(), c.panel) << c.pictured;
    EXPECT_FALSE(Panel("Info").IsActive()) << "a switch asked for while the panel waited opens nothing";
  }
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
