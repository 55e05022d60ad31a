/*
 * Checks how the town model prices, counts and limits building steps, on a small town numbered 7
 * with two items.
 */
#include "meta/town/model/town_model.h"

#include "tests/support/runtime_test.h"
#include "tests/support/town_data.h"

namespace Kelvo::Lumora::Town {
namespace {

class TownModelTest : public Testing::RuntimeTest {
 protected:
  TownModelTest() { town->Update(Testing::TownData(7, {{2, 3, 5}, {4, 1}})); }

  Ref<TownModel> town = scope.Make<TownModel>();
};

TEST_F(TownModelTest, PricesTheStepsThatAreLeft) {
  town->SetUserData({7, {1, 0}});
  // One step of the first item is built, so its next costs 3, and 3 + 5 + 4 + 1 = 13 are left.
  EXPECT_EQ(town->Items()[0].UpgradePrice(), 3);
  EXPECT_EQ(town->RemainingCostToCompleteCurrentTown(), 13);
  EXPECT_FALSE(town->CanBuildAnyItem(2));
  EXPECT_TRUE(town->CanBuildAnyItem(3));
  // Four hammers count as two steps, 3 + 1, although that 1 is the second item's last step: the
  // count ignores the order within an item.
  for (const auto& [hammers, steps] : {std::pair{0, 0}, {3, 1}, {4, 2}, {99, 4}}) {
    EXPECT_EQ(town->HowManyItemsCanBeUpgradedWith(hammers), steps) << hammers;
  }
}

TEST_F(TownModelTest, BearsProgressThatDoesNotFitTheTown) {
  // A level past the end stops at the item's last step, and an item without an entry is at 0.
  town->SetUserData({7, {255}});
  EXPECT_EQ(town->ItemLevels(), "3,0,");
  town->SetUserData({7, {255, 2, 9}});
  EXPECT_TRUE(town->IsCompleted());
  EXPECT_FALSE(town->CanBuildAnyItem(99));
}

TEST_F(TownModelTest, DamagedDataChangesNothing) {
  EXPECT_THROW(town->Update(AsBytes("no town at all")), std::invalid_argument);
  EXPECT_EQ(town->NextTownId(), 8);
  EXPECT_EQ(town->Rewards().at(0).type, BoosterType::Shuffle);
}

}  // namespace
}  // namespace Kelvo::Lumora::Town
