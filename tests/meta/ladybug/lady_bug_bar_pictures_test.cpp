#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/graphics/image.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/player_models.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

using LadyBugBarPicturesTest = Testing::SceneTest;

// The bar stands in the town for as long as a round runs: of the ladybug's own pages, it holds only those whose every
// picture one of its images draws, and none that also holds what the jar's and the league's screens draw.
TEST_F(LadyBugBarPicturesTest, TheTownsBarHoldsNoPageOfTheLadybugsOtherPictures) {
  Testing::BindPlayerModels(*game);
  game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
  game->Bind<MainScene::FakeDevice, Ui::IMainAudioController>();
  game->Build();
  Downloaded("LadyBug");
  const Ref<Node> bar = Show("LadyBugProgressView");
  std::vector<const Image*> images;
  for (const Ref<Image>& image : bar->FindAll<Image>(/*includeInactive=*/true)) images.push_back(image.Get());
  ASSERT_FALSE(images.empty());

  AssetStore& assets = scope.Resolve<AssetStore>();
  const auto drawsFrom = [&images](const Sprite& sprite, bool isWholePage) {
    return std::ranges::any_of(images, [&](const Image* image) {
      const Sprite& drawn = image->GetSprite();
      return drawn.texture == sprite.texture && (isWholePage || drawn.uvMin == sprite.uvMin);
    });
  };
  int pagesHeld = 0;
  std::vector<std::string> undrawn;
  for (const std::string& key : assets.AllKeys()) {
    const CatalogueEntry* entry = assets.FindEntry(key);
    if (!key.starts_with("art/ladybug/") || entry->sprites.empty()) continue;
    if (!drawsFrom(assets.FindSprite(entry->sprites.front().name), /*isWholePage=*/true)) continue;
    ++pagesHeld;
    for (const AtlasRegion& region : entry->sprites) {
      if (!drawsFrom(assets.FindSprite(region.name), false)) undrawn.push_back(key + ":" + region.name);
    }
  }
  EXPECT_GT(pagesHeld, 0);
  EXPECT_EQ(undrawn, std::vector<std::string>{});
}

}  // namespace
}  // namespace Kelvo::Lumora::LadyBug
