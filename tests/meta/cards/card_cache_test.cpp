/*
 * Drives CardCache against a real asset store and HTTP client, with a loopback server in the place
 * of the download host. The fixture writes a small catalogue whose files hold their own keys as
 * bytes, and the tests then park, fail or release single paths to decide when a download ends.
 * What is checked is both the sprite or flag that a call yields and the number of requests that
 * reached the host, since sharing, retrying and finding again on the device show only in that
 * count. Await drives a fetch to its end, while RunFor lets time pass for a path that stays
 * parked.
 */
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
const CardModel Tulip{.id = 2, .amount = 1, .book = 1, .number = 2};

class CardCacheTest : public Testing::RuntimeTest {
 protected:
  CardCacheTest() {
    // The small pictures of book 1, its large ones, and the covers and animation of the books' first group.
    picturesPath = Serve({.key = "card/default/1/0",
                          .labels = {"card/default/1"},
                          .downloadable = true,
                          .atlasSize = {8, 4},
                          .sprites = {{.name = "card/default/1[stamps/1]", .extent = {2, 2}},
                                      {.name = "card/default/1[stamps/2]", .position = {4, 0}, .extent = {4, 4}}}});
    // Only card 1 has a large picture here, so a Size1024 fetch can succeed for Sunflower and not
    // for Tulip.
    largePath = Serve({.key = "card/1024/1/0",
                       .labels = {"card/1024/1"},
                       .downloadable = true,
                       .atlasSize = {4, 4},
                       .sprites = {{.name = "card/1024/1[stamps/1]", .extent = {4, 4}}}});
    // The number in the key is a group of books, not a book: the cover of book 2 is a sprite of
    // group 1.
    coversPath = Serve({.key = "BookCloseSA/1/0",
                        .labels = {"BookCloseSA/1"},
                        .downloadable = true,
                        .atlasSize = {4, 4},
                        .sprites = {{.name = "BookCloseSA/1[book_close/2]", .extent = {4, 4}}}});
    // The animation and its skeleton carry the covers' label, which makes the three one set. Their
    // own files are answered at once, so a parked coversPath is enough to hold the whole set back.
    animationPath = Serve({.key = "BookAnimation/1", .labels = {"BookCloseSA/1"}, .downloadable = true});
    Serve({.key = "stampAnimationSkeleton/1", .labels = {"BookCloseSA/1"}, .downloadable = true});
    scope.Bind<HttpClient>();
    // The entries are all in the content folder by now, so the layout handed to the store already
    // lists them.
    scope.Bind<AssetStore>(content.Layout(), content.CacheFolder());
    scope.Bind<CardCache>();
    scope.Build();
    scope.Resolve<AssetStore>().SetHostAddress(host.Url());
  }

  // Each file's bytes are its key, so that each has a path of its own.
  std::string Serve(CatalogueEntry entry) {
    // Copied before the entry is moved into the folder, as its key can't be relied on after that.
    const std::string bytes = entry.key;
    const std::string path = "/files/" + content.Add(std::move(entry), bytes).digest;
    host.Answer(path, {.body = bytes});
    served[path] = bytes;
    return path;
  }
  // Answers a parked path with the bytes that Serve recorded for it, so the path must have come
  // from Serve.
  void Release(const std::string& path) { host.Release(path, {.body = served[path]}); }

  CardCache& Cache() { return scope.Resolve<CardCache>(); }

  template <class T>
  T Await(const Task<T>& fetch) {
    // Each poll lets the client finish its requests before it looks at the task. The tests call
    // this only once a parked path has been released.
    RunUntil([&] {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      return fetch.IsDone();
    });
    return fetch.Result();
  }

  std::map<std::string, std::string> served;
  Testing::ContentFolder content;
  Testing::LoopbackServer host;
  std::string picturesPath, largePath, coversPath, animationPath;
};

TEST_F(CardCacheTest, TheCardsOfABookShareOneDownloadOfTheirSizeAndKeepWhatIsShown) {
  EXPECT_FALSE(Cache().Find(Sunflower, CardSizeVariant::Default));
  // Parked so that the second fetch starts while the first is still under way; otherwise it could
  // be served from what the first had left, and the sharing would go untested.
  host.Park(picturesPath);
  const Task<Sprite> first = Cache().Fetch(Sunflower, CardSizeVariant::Default);
  const Task<Sprite> second = Cache().Fetch(Tulip, CardSizeVariant::Default);
  Release(picturesPath);
  const Sprite sunflower = Await(first);
  const Sprite tulip = Await(second);
  EXPECT_EQ(host.Requests(picturesPath).size(), 1u);
  EXPECT_TRUE(host.Requests(largePath).empty()) << "the large pictures wait until they are shown";
  ASSERT_TRUE(sunflower);
  // Sprite 1 covers 2 x 2 of the 8 x 4 atlas from its origin, so it ends at 2/8 and 2/4. Sprite 2
  // starts at x = 4, which is 4/8.
  EXPECT_EQ(sunflower.uvMax, glm::vec2(0.25f, 0.5f)) << "each card is its own picture";
  EXPECT_EQ(tulip.uvMin, glm::vec2(0.5f, 0));
  EXPECT_EQ(Cache().Find(Sunflower, CardSizeVariant::Default), sunflower);
  EXPECT_EQ(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)), sunflower);
  EXPECT_EQ(host.Requests(picturesPath).size(), 1u) << "what is kept is not downloaded again";
  EXPECT_TRUE(Await(Cache().Fetch(Sunflower, CardSizeVariant::Size1024)));
  EXPECT_EQ(host.Requests(largePath).size(), 1u);
}

// A set's page stays in memory while a card or a cover shown holds it, and goes with the last of them; asked for again,
// it comes from the device.
TEST_F(CardCacheTest, ASetsPictureStaysOnlyWhileASpriteOfItIsHeld) {
  auto& assets = scope.Resolve<AssetStore>();
  Sprite sunflower = Await(Cache().Fetch(Sunflower, CardSizeVariant::Default));
  Sprite cover = Await(Cache().LoadBookCover(2));
  ASSERT_TRUE(sunflower && cover);
  // The sprite found here is a temporary that is gone at the end of the statement, so it doesn't
  // prolong the page's life below.
  EXPECT_EQ(Cache().Find(Tulip, CardSizeVariant::Default).texture, sunflower.texture) << "one page for the book";
  EXPECT_EQ(Cache().FindBookCover(2), cover);

  // A weak pointer watches the page without being a holder itself.
  const std::weak_ptr<Texture> page = sunflower.texture;
  sunflower = {};
  EXPECT_TRUE(page.expired()) << "the closed collection keeps no card's page";
  EXPECT_EQ(assets.UseCount("card/default/1/0"), 0);
  cover = {};
  EXPECT_EQ(assets.UseCount("BookCloseSA/1/0"), 0) << "nor a cover's";

  // Find alone is enough here, without a fetch before it, because the file is already on the
  // device.
  EXPECT_TRUE(Cache().Find(Sunflower, CardSizeVariant::Default));
  EXPECT_TRUE(Await(Cache().LoadBookCover(2)));
  EXPECT_EQ(host.Requests(picturesPath).size(), 1u) << "found again on the device";
  EXPECT_EQ(host.Requests(coversPath).size(), 1u);
}

TEST_F(CardCacheTest, AFailedDownloadShowsNoPictureAndIsTriedAgainByTheNext) {
  host.Answer(picturesPath, {.status = 500, .body = "down"});
  EXPECT_FALSE(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)));
  EXPECT_FALSE(Cache().Find(Sunflower, CardSizeVariant::Default));
  host.Answer(picturesPath, {.body = served[picturesPath]});
  EXPECT_TRUE(Await(Cache().Fetch(Sunflower, CardSizeVariant::Default)));
  // One request failed and one succeeded, so the Find between them sent none.
  EXPECT_EQ(host.Requests(picturesPath).size(), 2u);

  // A card of a book that this build has no pictures for asks nothing.
  EXPECT_FALSE(Await(Cache().Fetch({.id = 9001, .amount = 1, .book = 1001, .number = 1}, CardSizeVariant::Default)));
  EXPECT_EQ(host.Requests(picturesPath).size(), 2u);
}

TEST_F(CardCacheTest, ABooksCoverThatTheHostHoldsIsGoneWithoutAfterFiveSecondsAndThereTheNextTime) {
  host.Park(coversPath);
  const Task<Sprite> late = Cache().LoadBookCover(2);
  // The two runs stand half a second before the limit and half a second past it.
  RunFor(CardCache::Timeout - 0.5f);
  EXPECT_FALSE(late.IsDone());
  RunFor(1);
  ASSERT_TRUE(late.IsDone());
  EXPECT_FALSE(late.Result()) << "the cell shows the shipped cover";
  // Book 2 fills the placeholder with its group, which gives the key BookAnimation/1.
  const Task<bool> animation = Cache().LoadBookTemplate("BookAnimation/{0}", 2);
  RunFor(CardCache::Timeout + 0.5f);
  ASSERT_TRUE(animation.IsDone());
  EXPECT_FALSE(animation.Result()) << "the animation waits for its covers";

  Release(coversPath);
  // Nothing has asked for the cover again at this point, so only the request parked at the start
  // can bring it.
  RunUntil([&] {
    scope.Resolve<HttpClient>().WaitUntilIdle();
    return static_cast<bool>(Cache().FindBookCover(2));
  });
  EXPECT_TRUE(Await(Cache().LoadBookCover(2)));
  EXPECT_TRUE(Await(Cache().LoadBookTemplate("BookAnimation/{0}", 2)));
  EXPECT_EQ(host.Requests(coversPath).size(), 1u) << "the download that outlived its wait served the next ask";
  EXPECT_FALSE(Await(Cache().LoadBookTemplate("BookAnimation/{0}", 16))) << "a group that this build lacks";
}

// The close-up's flight of a book's cards draws their pictures: it is there only with them and its group's set.
TEST_F(CardCacheTest, ABooksFlightComesWithItsGroupsSetAndTheBooksPictures) {
  host.Answer(picturesPath, {.status = 503, .body = "down"});
  // The group's set arrives, yet the flight is refused, because both parts are needed.
  EXPECT_FALSE(Await(Cache().LoadStampFocusTemplate(1))) << "the pictures failed";
  EXPECT_EQ(host.Requests(coversPath).size(), 1u) << "both were asked for at once";

  host.Answer(picturesPath, {.body = served[picturesPath]});
  host.Park(picturesPath);
  const Task<bool> late = Cache().LoadStampFocusTemplate(1);
  // Only the pictures are parked, so they alone make this ask run out of time.
  RunFor(CardCache::Timeout + 0.5f);
  ASSERT_TRUE(late.IsDone());
  EXPECT_FALSE(late.Result()) << "the pictures held past the race";

  Release(picturesPath);
  EXPECT_TRUE(Await(Cache().LoadStampFocusTemplate(1)));
  // The first request got the 503 and the second was the parked one; the last ask added none.
  EXPECT_EQ(host.Requests(picturesPath).size(), 2u) << "the download that outlived its wait served the next ask";
  EXPECT_FALSE(Await(Cache().LoadStampFocusTemplate(13))) << "a book that this build has no flight for";
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
