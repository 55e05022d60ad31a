#include "meta/cards/card_cache.h"

#include <gmock/gmock.h>

#include "engine/assets/asset_store.h"
#include "engine/http/http_client.h"
#include "tests/support/content_folder.h"
#include "tests/support/loopback_server.h"
#include "tests/support/runtime_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

const CardModel Sunflower{.id = 1, .amount = 1, .book = 1, .number = 1};

class CardCacheTest : public Testing::RuntimeTest {
 protected:
  CardCacheTest() {
    const CatalogueEntry atlas =
        content.Add({.key = "art/card_pictures/0",
                     .downloadable = true,
                     .atlasSize = {8, 4},
                     .sprites = {{.name = "card_1_1", .extent = {2, 2}},
                                 {.name = "card_large_1_1", .position = {4, 0}, .extent = {4, 4}}}},
                    Bytes);
    path = "/files/" + atlas.digest;
    host.Answer(path, {.body = Bytes});
    scope.Bind<HttpClient>();
    scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
    scope.Bind<CardCache>();
    scope.Build();
    scope.Resolve<AssetStore>().SetHostAddress(host.Url());
  }

  CardCache& Cache() { return scope.Resolve<CardCache>(); }

  Sprite Await(const Task<Sprite>& fetch) {
    RunUntil([&] {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      return fetch.IsDone();
    });
    return fetch.Result();
  }

  static constexpr char Bytes[] = "the pictures";
  Testing::ContentFolder content;
  Testing::LoopbackServer host;
  std::string path;
};

TEST_F(CardCacheTest, TwoAskingWhileThePictureDownloadsShareOneDownloadOfWhatIsShown) {
  EXPECT_FALSE(Cache().Find(Sunflower, CardSizeVariant::Default));
  host.Park(path);
  const Task<Sprite> first = Cache().Fetch(Sunflower, CardSizeVariant::Default);
  const Task<Sprite> second = Cache().Fetch(Sunflower, CardSizeVariant::Size1024);
  host.Release(path, {.body = Bytes});
  const Sprite small = Await(first);
  const Sprite large = Await(second);
  EXPECT_EQ(host.Requests(path).size(), 1u);
  ASSERT_TRUE(small);
  EXPECT_EQ(small.uvMax, glm::vec2(0.25f, 0.5f)) << "each size is its own picture";
  EXPECT_EQ(large.uvMin, glm::vec2(0.5f, 0));
  EXPECT_EQ(Cache().Find(Sunflower, CardSizeVariant::Default), small);
  EXPECT_EQ(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)), small);
  EXPECT_EQ(host.Requests(path).size(), 1u) << "what is kept is not downloaded again";
}

TEST_F(CardCacheTest, AFailedDownloadShowsNoPictureAndIsTriedAgainByTheNext) {
  host.Answer(path, {.status = 500, .body = "down"});
  EXPECT_FALSE(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)));
  EXPECT_FALSE(Cache().Find(Sunflower, CardSizeVariant::Default));
  host.Answer(path, {.body = Bytes});
  EXPECT_TRUE(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)));
  EXPECT_EQ(host.Requests(path).size(), 2u);

  // A card of a book that this build has no pictures for asks nothing.
  EXPECT_FALSE(Await(Cache().Fetch({.id = 9001, .amount = 1, .book = 1001, .number = 1}, CardSizeVariant::Default)));
  EXPECT_EQ(host.Requests(path).size(), 2u);
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
