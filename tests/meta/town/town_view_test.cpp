#include "meta/town/view/town_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/graphics/image.h"
#include "meta/town/model/town_model.h"
#include "meta/town/town_button_listeners.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Town {
namespace {

using TownViewTest = Testing::SceneTest;

struct IdleItemButtons : Object, ITownItemButtonListener {
  Task<> TownItemUpdateRequested(int) override { return {}; }
};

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

// A town with a step built stands with that step's page uploaded for as long as it shows: of the town's own pages, the
// steps draw only from those whose every picture a step or the build view over them draws, so that the town holds none
// of what only its completion shows.
TEST_F(TownViewTest, TheBuiltStepsPagesHoldOnlyWhatTheTownAndItsBuildViewDraw) {
  game->Bind<TownModel>();
  game->Bind<IdleItemButtons, ITownItemButtonListener>();
  game->Build();
  // The second town has an item of every kind: a building, a garden and a pen.
  const auto town = Show<TownView>("Town_2");
  const auto button = Show("TownItemButton");
  std::vector<const Image*> steps;
  for (const Ref<Image>& image : town->GetNode().Find("Items")->FindAll<Image>(/*includeInactive=*/true)) {
    steps.push_back(image.Get());
  }
  ASSERT_FALSE(steps.empty());
  std::vector<const Image*> drawn = steps;
  for (const Ref<Image>& image : button->FindAll<Image>(/*includeInactive=*/true)) drawn.push_back(image.Get());
  const auto drawsFrom = [](const std::vector<const Image*>& images, const Sprite& sprite, bool isWholePage) {
    return std::ranges::any_of(images, [&](const Image* image) {
      const Sprite& shown = image->GetSprite();
      return shown.texture == sprite.texture && (isWholePage || shown.uvMin == sprite.uvMin);
    });
  };

  AssetStore& assets = scope.Resolve<AssetStore>();
  int pagesDrawn = 0;
  std::vector<std::string> undrawn;
  for (const std::string& key : assets.AllKeys()) {
    const CatalogueEntry* entry = assets.FindEntry(key);
    if (!key.starts_with("art/town/") || entry->sprites.empty()) continue;
    if (!drawsFrom(steps, assets.FindSprite(entry->sprites.front().name), /*isWholePage=*/true)) continue;
    ++pagesDrawn;
    for (const AtlasRegion& region : entry->sprites) {
      // The build view's title, which the town's own screen holds.
      if (region.name == "town_plate") continue;
      if (!drawsFrom(drawn, assets.FindSprite(region.name), false)) undrawn.push_back(key + ":" + region.name);
    }
  }
  EXPECT_GT(pagesDrawn, 0);
  EXPECT_EQ(undrawn, std::vector<std::string>{});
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
