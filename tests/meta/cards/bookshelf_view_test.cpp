#include "meta/cards/view/bookshelf_view.h"

#include <gtest/gtest.h>

#include "meta/cards/model/card_book_model.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

// A book cell with the parts that it binds, and a lock that shakes as the shipped one does.
constexpr const char* CellXml = R"(
  <CardBookCell with="Button" size="330 440">
    <Image name="Cover" size="210 268"/>
    <Animator name="Locked">
      <Image name="Chain" size="110"/>
      <Text name="Level" size="220 50"/>
      <clip name="shake" length="0.5">
        <track node="Chain" property="rotation" keys="0: 0; 0.06: -14; 0.14: 12; 0.5: 0"/>
      </clip>
    </Animator>
    <Node name="NewBadge"><Text name="Count"/></Node>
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
    game->Build();
    cell = ShowXml<CardBookCell>(CellXml);
    cell->Clicked.Subscribe(&*cell, [this] { ++opened; });
  }

  void ShowBook(int minLevel) {
    cell->SetData(std::make_shared<CardBookModel>(
        CardBookModel{.id = 6, .totalCardCount = 9, .minTownId = minLevel, .currentPlayerLevel = 30}));
    Step();
  }
  float LockRotation() const { return cell->GetNode().Find("Locked/Chain")->Rotation(); }

  Ref<CardBookCell> cell;
  int opened = 0;
};

TEST_F(BookshelfViewTest, ALockedBookShakesItsLockWhenTappedAndOpensNothing) {
  ShowBook(35);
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

}  // namespace
}  // namespace Kelvo::Lumora::Cards
