#include "meta/cards/view/bookshelf_view.h"

#include <gtest/gtest.h>

#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "engine/http/http_client.h"
#include "engine/motion/tweens.h"
#include "engine/widgets/recycling_list.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/model/card_book_model.h"
#include "meta/main_scene/widgets/red_badge_view.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/built_asset_host.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::Cards {
namespace {

// A book cell with the parts that it binds, and a lock that shakes as the shipped one does.
constexpr const char* CellXml = R"(
  <CardBookCell with="Button" size="330 440">
    <Image name="Cover" size="210 268"/>
    <Image name="OfflineCover" size="210 268"/>
    <Node name="BookAnimation"/>
    <Animator name="Locked">
      <Image name="Chain" size="110"/>
      <Text name="Level" size="220 50"/>
      <clip name="shake" length="0.5">
        <track node="Chain" property="rotation" keys="0: 0; 0.06: -14; 0.14: 12; 0.5: 0"/>
      </clip>
    </Animator>
    <Node name="NewCards" at="96 204"><RedBadgeView name="NewBadge"><Text name="Count"/></RedBadgeView></Node>
    <Text name="Name"/>
    <Node name="Progress">
      <Slider name="Bar"><Image name="Fill"/></Slider>
      <Text name="Ratio"/>
      <Node name="Reward">
        <GenericRewardView name="One"><Node name="Item"/><Image name="Glow"/><Image name="Icon"/><Text name="Amount"/></GenericRewardView>
        <Button name="Chest"><Animator name="Chest"/></Button>
      </Node>
    </Node>
    <Text name="Completed"/>
  </CardBookCell>)";

class BookshelfViewTest : public Testing::SceneTest {
 protected:
  void SetUp() override {
    game->Bind<CardCache>();
    game->Build();
    assetHost.Serve("BookCloseSA/1", false);
    cell = ShowXml<CardBookCell>(CellXml);
    cell->Clicked.Subscribe(&*cell, [this] { ++opened; });
  }

  void ShowBook(int minLevel, int id = 6, int newCards = 0) {
    cell->SetData(std::make_shared<CardBookModel>(CardBookModel{.id = id,
                                                                .totalCardCount = 9,
                                                                .notificationCount = newCards,
                                                                .minTownId = minLevel,
                                                                .currentPlayerLevel = 30}));
    Step();
  }
  // The book's own cover, or none while the shipped one stands in.
  Sprite Cover() const {
    const Node& cover = *cell->GetNode().Find("Cover");
    EXPECT_NE(cover.IsActive(), cell->GetNode().Find("OfflineCover")->IsActive());
    return cover.IsActive() ? cover.Get<Image>().GetSprite() : Sprite();
  }
  // Lets the cover's download end.
  void Downloaded() {
    for (int frame = 0; frame < 10; ++frame) {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      Step();
    }
  }
  float LockRotation() const { return cell->GetNode().Find("Locked/Chain")->Rotation(); }

  Ref<CardBookCell> cell;
  int opened = 0;
  Testing::BuiltAssetHost assetHost{scope.Resolve<AssetStore>()};
};

TEST_F(BookshelfViewTest, ABookShowsTheShippedCoverUntilItsOwnHasComeAndNeverAnotherBooks) {
  AssetStore& assets = scope.Resolve<AssetStore>();
  ShowBook(1);
  Downloaded();
  EXPECT_FALSE(Cover()) << "while the host is down";

  assetHost.Serve("BookCloseSA/1");
  assetHost.Hold("BookCloseSA/1");
  ShowBook(1, 7);
  // Recycled for a book of a group that this build lacks while the first one's cover downloads.
  ShowBook(1, 16);
  assetHost.Release("BookCloseSA/1");
  Downloaded();
  EXPECT_FALSE(Cover()) << "the late cover went on another book";
  ShowBook(1, 7);
  EXPECT_EQ(Cover(), assets.GetSprite("BookCloseSA/1[book_close/7]")) << "asked again, and kept";
}

// In a window the book's own cover, which lies on its group's page, takes the shipped one's place once it is decoded.
TEST_F(BookshelfViewTest, ADownloadedCoverShowsOnceItsPictureIsDecoded) {
  PictureGate& pictures = scope.Resolve<PictureGate>();
  pictures.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  assetHost.Serve("BookCloseSA/1");
  ShowBook(1, 7);
  Sprite cover;
  for (const auto start = std::chrono::steady_clock::now();
       !cover && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    scope.Resolve<HttpClient>().WaitUntilIdle();
    Step();
    cover = Cover();
  }
  ASSERT_TRUE(cover);
  EXPECT_TRUE(cover.texture->IsReadyAhead());
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

TEST_F(BookshelfViewTest, ALockedBookStrainsAgainstItsChainsOnceItsGroupsAnimationHasCome) {
  const Node& place = *cell->GetNode().Find("BookAnimation");
  ShowBook(35);
  Downloaded();
  cell->GetNode().Get<Button>().Click();
  RunFor(0.1f);
  EXPECT_TRUE(place.Children().empty()) << "while the host is down, only the chains move";
  RunFor(0.6f);

  assetHost.Serve("BookCloseSA/1");
  ShowBook(35, 7);
  Downloaded();
  ASSERT_EQ(place.Children().size(), 1u);
  const Node& book = *place.Children().front();
  EXPECT_FALSE(book.IsActive()) << "hidden until tapped";
  cell->GetNode().Get<Button>().Click();
  RunFor(0.1f);
  EXPECT_TRUE(book.IsActive());
  EXPECT_FALSE(cell->GetNode().Find("Cover")->IsActive());
  EXPECT_NE(book.Children().front()->Rotation(), 0) << "the book did not move";
  RunFor(0.6f);
  EXPECT_FALSE(book.IsActive());
  EXPECT_EQ(Cover(), scope.Resolve<AssetStore>().GetSprite("BookCloseSA/1[book_close/7]")) << "its cover is back";
}

TEST_F(BookshelfViewTest, ALockedBookShakesItsLockWhenTappedAndOpensNothing) {
  ShowBook(35);
  Downloaded();
  cell->GetNode().Get<Button>().Click();
  RunFor(0.1f);
  EXPECT_NE(LockRotation(), 0) << "the lock did not move";
  // A tap while it shakes does not start it over.
  cell->GetNode().Get<Button>().Click();
  RunFor(0.5f);
  EXPECT_EQ(LockRotation(), 0);
  EXPECT_EQ(opened, 0);

  // A cell that is given another book midway drops the shake.
  cell->GetNode().Get<Button>().Click();
  RunFor(0.1f);
  ShowBook(1);
  EXPECT_EQ(LockRotation(), 0);
  cell->GetNode().Get<Button>().Click();
  EXPECT_EQ(opened, 1);
}

TEST_F(BookshelfViewTest, AnOpenBooksNewCardsShowOnABadgeThatShakesAndStopsAtNinePlus) {
  Node& badge = *cell->GetNode().Find("NewCards/NewBadge");
  const Text& count = badge.Find("Count")->Get<Text>();
  const Vec2 resting = badge.LocalPosition();
  EXPECT_EQ(resting, Vec2(0, 0));
  for (const auto& [newCards, text] : {std::pair{3, "3"}, {9, "9"}, {10, "9+"}, {23, "9+"}}) {
    ShowBook(1, 6, newCards);
    EXPECT_TRUE(badge.IsActive()) << newCards;
    EXPECT_EQ(count.GetText(), text);
  }
  RunFor(1.2f);
  EXPECT_NE(badge.LocalPosition(), resting) << "it shakes a second after it shows";

  // Recycled midway through a shake.
  ShowBook(1, 7);
  EXPECT_FALSE(badge.IsActive()) << "nothing new";
  EXPECT_EQ(badge.LocalPosition(), resting);
  ShowBook(35, 8, 4);
  EXPECT_FALSE(badge.IsActive()) << "a locked book has no badge";
}

// The shelf as its scene lays it out, with the shipped cells.
constexpr const char* ShelfXml = R"(
  <Node name="Scene" stretch="both">
    <BookshelfView name="Bookshelf" stretch="both">
      <Node name="Header" anchor="top" at="0 -150">
        <Text name="Progress" size="500 56"/>
        <Button name="Info" size="100 100"/><Button name="Exit" size="100 100"/>
        <Button name="Shop" size="100 100"/><Button name="TradeCorner" size="100 100"/>
      </Node>
      <ScrollView name="Books" with="RecyclingList" anchor="bottom" pivot="bottom" size="1040 1620" columns="3"
                  spacing="10 24">
        <Node name="Content" stretch="x"/>
      </ScrollView>
      <Include template="RewardsTooltip" name="RewardsTooltip"/>
    </BookshelfView>
  </Node>)";

// The shelf in its scene's services.
class ShelfTest : public Testing::SceneTest {
 protected:
  ShelfTest() {
    game->Bind<CardCache>();
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<MainScene::SilentDevice, Ui::IMainAudioController>();
    game->Build();
  }
};

// As in a window, which uploads at once what has been decoded: the books' covers, chains and rewards lie on pages that
// the town does not draw, and the books show once those are decoded.
class ShelfPictureTest : public ShelfTest {
 protected:
  ShelfPictureTest() {
    scope.Resolve<PictureGate>().Install(
        [](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  }
  ~ShelfPictureTest() override {
    scope.Resolve<PictureGate>().Uninstall();
    Texture::WaitForDecodingAhead();
  }

  // An open book that pays one thing, one that pays several, and a locked one.
  static BookshelfView::Books Books() {
    const auto book = [](int id, int minLevel, Shop::RewardList rewards) {
      return std::make_shared<CardBookModel>(CardBookModel{.id = id,
                                                           .totalCardCount = 9,
                                                           .collectedCardCount = 2,
                                                           .minTownId = minLevel,
                                                           .currentPlayerLevel = 30,
                                                           .rewards = std::move(rewards)});
    };
    using Shop::RewardBaseModel;
    return {book(1, 1, {RewardBaseModel::Coins(100)}),
            book(2, 1, {RewardBaseModel::Coins(100), RewardBaseModel::Stars(5)}), book(3, 40, {})};
  }

  // Fills the shelf, with its scene off meanwhile where asked, and gives the first frame that shows a book.
  void ExpectBooksDrawnOnlyOnceDecoded(bool isFilledWhileOff) {
    const Ref<Node> scene = ShowXml(ShelfXml);
    Step();
    if (isFilledWhileOff) scene->SetActive(false);
    // In a frame, as the scene's controller fills it.
    const Timer filling = scene->After(0, [&shelf = scene->Find("Bookshelf")->Get<BookshelfView>()] {
      shelf.SetData(Books(), /*scrollToUnread=*/false);
    });
    Step();
    if (isFilledWhileOff) {
      RunFor(0.5f);
      scene->SetActive(true);
    }
    ASSERT_TRUE(StepUntilVisible("CardBookCell/OfflineCover"));
    EXPECT_TRUE(DrawsOnlyDecoded(*scene->Find("Books")));
  }
};

TEST_F(ShelfPictureTest, TheBooksShowOnceTheirPicturesAreDecoded) { ExpectBooksDrawnOnlyOnceDecoded(false); }

// As when the scene's own pictures are waited for before it shows: the list lays out its cells only once it is on.
TEST_F(ShelfPictureTest, BooksFilledWhileTheSceneIsOffShowOnceTheirPicturesAreDecoded) {
  ExpectBooksDrawnOnlyOnceDecoded(true);
}

// The shelf keeps cells a little beyond its window, so that they come into sight drawn; a new-card badge there would
// shake with nothing to show it, and its loop asks for every frame.
TEST_F(ShelfTest, OnlyTheBadgesInTheShelfsWindowShake) {
  const Ref<Node> scene = ShowXml(ShelfXml);
  Step();
  BookshelfView::Books books;
  for (int id = 1; id <= 30; ++id) {
    books.push_back(std::make_shared<CardBookModel>(CardBookModel{
        .id = id, .totalCardCount = 9, .notificationCount = 2, .minTownId = 1, .currentPlayerLevel = 30}));
  }
  scene->Find("Bookshelf")->Get<BookshelfView>().SetData(std::move(books), /*scrollToUnread=*/false);
  RunFor(1);
  RecyclingList& list = scene->Find("Books")->Get<RecyclingList>();
  const auto expectShakesInSightOnly = [&list](const char* where) {
    int beyond = 0;
    list.ForEachPlaced([&](ListHolder& holder) {
      EXPECT_EQ(Tweens::IsTweening(holder.View().Find("NewCards/NewBadge")->Get<MainScene::RedBadgeView>()),
                holder.IsInSight())
          << where << ", book " << holder.Index() + 1;
      beyond += holder.IsInSight() ? 0 : 1;
    });
    EXPECT_GT(beyond, 0) << where << ": no cell is kept beyond the window";
  };
  expectShakesInSightOnly("at the top");
  list.Scroll().SetOffset(1400);
  RunFor(0.5f);
  expectShakesInSightOnly("scrolled down");
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
