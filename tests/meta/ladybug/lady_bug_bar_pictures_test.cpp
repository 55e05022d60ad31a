#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/graphics/image.h"
#include "engine/scene/draw_order.h"
#include "meta/ladybug/model/lady_bug_progress_bar_model.h"
#include "meta/ladybug/view/lady_bug_progress_view.h"
#include "tests/meta/main_scene/fake_device.h"
#include "tests/support/player_models.h"
#include "tests/support/scene_test.h"
#include "ui/panels/gesture_swipe_manager.h"

namespace Kelvo::Lumora::LadyBug {
namespace {

// The game as the town builds it, with the ladybug's pictures downloaded.
class LadyBugBarPicturesTest : public Testing::SceneTest {
 protected:
  void SetUp() override {
    Testing::BindPlayerModels(*game);
    game->Bind<Ui::GestureSwipeManager, Ui::ISwipeManager>();
    game->Bind<MainScene::FakeDevice, Ui::IMainAudioController>();
    game->Build();
    Downloaded("LadyBug");
  }
};

// The bar stands in the town for as long as a round runs: of the ladybug's own pages, it holds only those whose every
// picture one of its images draws, and none that also holds what the jar's and the league's screens draw.
TEST_F(LadyBugBarPicturesTest, TheTownsBarHoldsNoPageOfTheLadybugsOtherPictures) {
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

// Of the kit, the bar draws only from the small pages that the town's header and icons draw from: its fill, shown
// once a round has points, drew from the page of the popups' panels, and kept that page, 2048 x 2048 with its
// mipmaps, uploaded under the town for the rest of the round.
TEST_F(LadyBugBarPicturesTest, TheTownsBarWithPointsDrawsNothingFromTheKitsPageOfThePopups) {
  AssetStore& assets = scope.Resolve<AssetStore>();
  const auto kitPageOf = [&assets](const Texture* drawn) -> std::string {
    for (const std::string& key : assets.AllKeys()) {
      const CatalogueEntry* entry = assets.FindEntry(key);
      if (!key.starts_with("art/kit/") || entry->sprites.empty()) continue;
      if (assets.FindSprite(entry->sprites.front().name).texture.get() == drawn) return key;
    }
    return {};
  };
  for (const bool isChest : {false, true}) {
    const Ref<Node> bar = Show("LadyBugProgressView");
    LadyBugStepModel step{.endPoint = 10};
    step.reward = {.rewards = {Shop::RewardBaseModel::Coins(50)}, .isChest = isChest};
    bar->Get<LadyBugProgressView>().Initialize({.point = 4, .endPoint = 10}, step, {});
    Step();
    std::vector<std::shared_ptr<Texture>> drawn;
    DrawOrder::ForEachGraphic(*bar, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
    std::vector<std::string> pages;
    for (const std::shared_ptr<Texture>& texture : drawn) {
      const std::string page = kitPageOf(texture.get());
      if (!page.empty() && !page.starts_with("art/kit/town/") && !page.starts_with("art/kit/icons/"))
        pages.push_back(page);
    }
    EXPECT_EQ(pages, std::vector<std::string>{}) << (isChest ? "with a chest" : "with a single reward");
    bar->Destroy();
    Step();
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::LadyBug
