/*
 * Drives a single card view through its timed appearance by stepping the clock. The fixture binds
 * the view's content and cache, builds the scope and only then shows the view. Each test hands
 * over a card and reads the child nodes New, Amount and Name at chosen moments, on the first
 * drawing and after the close-up gives the card back.
 */
#include "meta/cards/view/card_page_view.h"

#include <gtest/gtest.h>

#include "engine/text/terms.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

class CardViewTest : public Testing::SceneTest {
 protected:
  void SetUp() override {
    game->Bind<CardContentProvider, ICardContentProvider>(2);
    game->Bind<CardCache>();
    game->Build();
    card = Show<CardView>("CardSlot");
  }

  void ShowCard(bool isNew, int amount) {
    card->SetData({.id = 4, .amount = amount, .book = 1, .number = 4, .isNew = isNew});
    Step();
  }
  bool RibbonShows() const { return card->GetNode().Find("New")->IsActive(); }
  Node& Amount() const { return *card->GetNode().Find("Amount"); }

  Ref<CardView> card;
};

TEST_F(CardViewTest, ANewCardsRibbonFollowsItsPictureAndItsCountPopsInAfterTheCloseUp) {
  ShowCard(/*isNew=*/true, /*amount=*/3);
  EXPECT_FALSE(RibbonShows()) << "the ribbon came with the picture";
  // The two waits bracket the ribbon's delay: still hidden 0.2 s after the data came, shown by 0.2
  // + 0.1 = 0.3 s.
  RunFor(0.2f);
  EXPECT_FALSE(RibbonShows());
  RunFor(0.1f);
  EXPECT_TRUE(RibbonShows()) << "the ribbon did not follow the picture";
  EXPECT_EQ(Amount().Alpha(), 1) << "the count shows at once on the page's first drawing";

  card->ShowEmpty();
  EXPECT_FALSE(RibbonShows()) << "the card's place is empty while the close-up holds it";
  card->ShowAfterFocus();
  EXPECT_TRUE(RibbonShows()) << "back from the close-up the ribbon shows at once";
  RunFor(0.2f);
  EXPECT_EQ(Amount().Alpha(), 0) << "a new card's count waits for its ribbon";
  // By 0.2 + 0.3 = 0.5 s after the return the pop has ended, leaving alpha and scale at 1.
  RunFor(0.3f);
  EXPECT_EQ(Amount().Alpha(), 1);
  EXPECT_EQ(Amount().Scale(), Vec2(1, 1));
}

TEST_F(CardViewTest, ACountOfACardSeenBeforePopsInAtOnceAfterTheCloseUp) {
  ShowCard(/*isNew=*/false, /*amount=*/2);
  card->ShowAfterFocus();
  Step();
  EXPECT_LT(Amount().Scale().x, 1) << "the count did not pop in";
  RunFor(0.1f);
  EXPECT_EQ(Amount().Alpha(), 1);
  RunFor(0.1f);
  EXPECT_FALSE(RibbonShows());
  EXPECT_EQ(Amount().Scale(), Vec2(1, 1));
}

TEST_F(CardViewTest, ANameFollowsTheLanguageAndACardWithoutOneIsNamedByItsId) {
  ShowCard(/*isNew=*/false, /*amount=*/1);
  const Text& name = card->GetNode().Find("Name")->Get<Text>();
  EXPECT_EQ(name.GetText(), "Hibiscus");
  // No second SetData follows, so the text already on screen has to renew itself when the language
  // changes.
  scope.Resolve<Terms>().SetLanguage(Terms::Japanese);
  EXPECT_EQ(name.GetText(), "ハイビスカス");

  card->SetData({.id = 9001, .amount = 1, .book = 1, .number = 4});
  EXPECT_EQ(name.GetText(), "Card: 9001");
  scope.Resolve<Terms>().SetLanguage(Terms::English);
  EXPECT_EQ(name.GetText(), "Card: 9001");
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
