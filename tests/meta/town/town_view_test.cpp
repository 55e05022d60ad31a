#include "meta/town/view/town_view.h"

#include "engine/assets/asset_store.h"
#include "meta/town/model/town_model.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Town {
namespace {

using TownViewTest = Testing::SceneTest;

TEST_F(TownViewTest, BuiltItemsCollapseAndReturnToTheirPlaceEvenWhenInterrupted) {
  game->Build();
  const auto town = Show<TownView>("Town_1");
  town->SetData({{.id = 0}, {.id = 1}});
  EXPECT_TRUE(town->HideItems().IsDone()) << "a fresh town has nothing to wait for";

  town->SetData({{.id = 1, .level = 3}});
  const Node& built = town->ItemAtIndex(1).GetNode();
  const Vec2 place = built.WorldPosition();
  const Task<> hiding = town->HideItems();
  RunFor(0.25f);
  EXPECT_FALSE(hiding.IsDone());
  EXPECT_LT(built.WorldPosition().y, place.y);
  EXPECT_EQ(town->ItemAtIndex(0).GetNode().Scale(), Vec2(1));

  town->ShowItems().RunSilent();
  RunFor(0.4f);
  EXPECT_TRUE(hiding.IsDone());
  EXPECT_EQ(built.Scale(), Vec2(1));
  EXPECT_NEAR(built.WorldPosition().y, place.y, 0.01f);
}

TEST_F(TownViewTest, ATownsPicturesLeaveMemoryWithIt) {
  game->Build();
  const AssetStore& assets = scope.Resolve<AssetStore>();
  auto town = Show<TownView>("Town_2");
  EXPECT_GT(assets.UseCount("art/Town_2/0"), 0);
  town->DestroySelf();
  town = nullptr;
  RunFor(0.1f);
  EXPECT_EQ(assets.UseCount("art/Town_2/0"), 0);
}

TEST_F(TownViewTest, TheFirstTownSuitsTheTutorials) {
  const auto town = scope.Make<TownModel>();
  town->Update(scope.Resolve<AssetStore>().LoadBytes("TownData_1"));
  EXPECT_TRUE(town->CanBuildAnyItem(1));
  EXPECT_EQ(town->RemainingCostToCompleteCurrentTown(), 32);
  EXPECT_EQ(town->GetRemainingUpgrade(), 25);
}

}  // namespace
}  // namespace Kelvo::Lumora::Town
