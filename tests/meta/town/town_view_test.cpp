#include "meta/town/view/town_view.h"

#include <algorithm>
#include <iterator>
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

std::vector<const Image*> ImagesBelow(const Node& node, bool includeInactive) {
  std::vector<const Image*> images;
  for (const Ref<Image>& image : node.FindAll<Image>(includeInactive)) images.push_back(image.Get());
  return images;
}

// The town's pages that any of `from` draws from, and the pictures on them that none of `drawn` draws.
struct TownPages {
  std::vector<std::string> keys;
  std::vector<std::string> undrawn;
};

TownPages TownPagesDrawn(AssetStore& assets, const std::vector<const Image*>& from,
                         const std::vector<const Image*>& drawn) {
  const auto drawsFrom = [](const std::vector<const Image*>& images, const Sprite& sprite, bool isWholePage) {
    return std::ranges::any_of(images, [&](const Image* image) {
      const Sprite& shown = image->GetSprite();
      return shown.texture == sprite.texture && (isWholePage || shown.uvMin == sprite.uvMin);
    });
  };
  TownPages pages;
  for (const std::string& key : assets.AllKeys()) {
    const CatalogueEntry* entry = assets.FindEntry(key);
    if (!key.starts_with("art/town/") || entry->sprites.empty()) continue;
    if (!drawsFrom(from, assets.FindSprite(entry->sprites.front().name), /*isWholePage=*/true)) continue;
    pages.keys.push_back(key);
    for (const AtlasRegion& region : entry->sprites) {
      if (!drawsFrom(drawn, assets.FindSprite(region.name), false)) pages.undrawn.push_back(key + ":" + region.name);
    }
  }
  return pages;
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
  const std::vector<const Image*> steps = ImagesBelow(*town->GetNode().Find("Items"), /*includeInactive=*/true);
  ASSERT_FALSE(steps.empty());
  std::vector<const Image*> drawn = steps;
  std::ranges::copy(ImagesBelow(*button, /*includeInactive=*/true), std::back_inserter(drawn));

  const TownPages pages = TownPagesDrawn(scope.Resolve<AssetStore>(), steps, drawn);
  EXPECT_FALSE(pages.keys.empty());
  EXPECT_EQ(pages.undrawn, std::vector<std::string>{});
}

// A town early on, each item at its first step, draws from one page of the town's, which it holds for as long as it
// shows, and that page holds nothing that only a later step or the build view draws. The build view's title and stars
// are on a page of their own, which goes with the view.
TEST_F(TownViewTest, ATownAtItsFirstStepsDrawsFromOneSmallPageOfThemAlone) {
  game->Bind<TownModel>();
  game->Bind<IdleItemButtons, ITownItemButtonListener>();
  game->Build();
  const auto town = Show<TownView>("Town_2");
  std::vector<TownItemModel> firstSteps;
  for (int id = 0; id < 5; ++id) firstSteps.push_back({.id = id, .level = 1});
  town->SetData(firstSteps);
  const std::vector<const Image*> drawn = ImagesBelow(*town->GetNode().Find("Items"), /*includeInactive=*/false);

  AssetStore& assets = scope.Resolve<AssetStore>();
  const TownPages pages = TownPagesDrawn(assets, drawn, drawn);
  ASSERT_EQ(pages.keys.size(), 1u) << testing::PrintToString(pages.keys);
  EXPECT_EQ(pages.undrawn, std::vector<std::string>{});
  const Sprite& page = assets.FindSprite(assets.FindEntry(pages.keys.front())->sprites.front().name);
  EXPECT_LE(page.texture->Width() * page.texture->Height(), 1024 * 256);

  const auto button = Show("TownItemButton");
  const Sprite& plate = assets.FindSprite("town_plate");
  EXPECT_NE(plate.texture.get(), page.texture.get())
      << "the build view's title keeps the steps' page at twice its size";
  for (const Image* picture : ImagesBelow(*button, /*includeInactive=*/true)) {
    if (picture->GetSprite().texture == page.texture) ADD_FAILURE() << "a picture of the build view's button is on it";
  }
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
