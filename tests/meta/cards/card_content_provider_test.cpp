/*
 * Follows card pictures through CardContentProvider: taken for a holder, parked when the holder is
 * done, then handed out again or destroyed. The provider is bound with room for two and told to
 * keep before each test, and the card files that lie beside the program are served from a loopback
 * host that can be switched to failing. Take and Park play the part of a card view, and Downloaded
 * lets requests finish and frames pass so that a picture can replace the offline card. Several
 * tests watch a node's destruction or a texture's weak pointer, because who holds a picture
 * decides how long its page lives.
 */
#include "meta/cards/view/card_content_provider.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/files.h"
#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "engine/http/http_client.h"
#include "tests/support/loopback_server.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

// The id equals the number, so cards with different numbers also differ in their cache keys.
CardModel Card(int number) { return {.id = number, .amount = 1, .book = 1, .number = number}; }

class CardContentProviderTest : public Testing::SceneTest {
 protected:
  CardContentProviderTest() {
    // Two is how many parked pictures are kept; the third one pushes out the oldest.
    game->Bind<CardContentProvider>(2);
    game->Bind<CardCache>();
    game->Build();
    // As the open collection has it.
    Provider().StartKeeping();
    // The cards' pictures are downloaded as they are shown.
    AssetStore& assets = scope.Resolve<AssetStore>();
    assets.SetHostAddress(assetHost.Url());
    // Takes the real card files from the catalogue, each under the path the store will ask for,
    // which is made of its digest.
    for (const std::string& key : assets.AllKeys()) {
      if (!key.starts_with("card/")) continue;
      const std::string digest = assets.FindEntry(key)->digest;
      pictures.emplace_back("/files/" + digest, ReadAssetFile(ContentLayout::BesideProgram().RemoteFiles() / digest));
    }
    ServePictures();
  }

  void ServePictures(bool isUp = true) {
    using Reply = Testing::LoopbackServer::Reply;
    // Answers every path anew, so a test can take the host down and bring it back up between two
    // takes.
    for (const auto& [path, bytes] : pictures) assetHost.Answer(path, isUp ? Reply{.body = bytes} : Reply{503, "down"});
  }
  void Downloaded() {
    // Bounded, so it also returns when the downloads fail and the offline card stays.
    for (int frame = 0; frame < 10; ++frame) {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      Step();
    }
  }

  Testing::LoopbackServer assetHost;
  // Their paths and bytes.
  std::vector<std::pair<std::string, std::string>> pictures;

  CardContentProvider& Provider() { return game->Resolve<CardContentProvider>(); }

  // A picture as a card view holds it, and gives it back.
  Ref<CardViewContent> Take(int number, CardSizeVariant variant = CardSizeVariant::Default) {
    return Provider().GetContent(Card(number), variant, *screen);
  }
  void Park(int number, Ref<CardViewContent> content, CardSizeVariant variant = CardSizeVariant::Default) {
    // The variant given here, not the one the content was taken with, decides where it is kept.
    Provider().AddToCache(CardCollectionUtils::GetCardKey(Card(number)), variant, std::move(content));
  }
};

TEST_F(CardContentProviderTest, KeepsTheLatestPicturesOnePerCardAndSize) {
  const Ref<CardViewContent> first = Take(1);
  Park(1, first);
  const Ref<CardViewContent> twin = Take(1);
  EXPECT_EQ(twin, first) << "a kept picture is handed out again";
  // The kept picture is out with `twin`, so a second one has to be made for the same card.
  const Ref<CardViewContent> other = Take(1);
  Park(1, twin);
  // Card 1 already has a parked picture of this size, so the newcomer is destroyed and the earlier
  // one stays.
  Park(1, other);
  EXPECT_TRUE(other->GetNode().IsDestroyed()) << "one picture for each card";
  EXPECT_FALSE(twin->GetNode().IsDestroyed());

  const Ref<CardViewContent> large = Take(1, CardSizeVariant::Size1024);
  Park(1, large, CardSizeVariant::Size1024);
  EXPECT_EQ(Provider().CachedCount(), 2) << "each size has its own";

  const Ref<CardViewContent> third = Take(3);
  // Kept so far are the default and the large picture of card 1. Card 3 would make three, so
  // `twin`, parked first, goes, and the large one and card 3's remain.
  Park(3, third);
  EXPECT_TRUE(twin->GetNode().IsDestroyed()) << "the one kept longest goes first";
  EXPECT_EQ(Provider().CachedCount(), 2);
  // With `twin` destroyed, card 1 gets a new picture.
  EXPECT_NE(Take(1), twin);
}

TEST_F(CardContentProviderTest, ACardShowsTheOfflineCardUntilItsPictureIsDownloaded) {
  AssetStore& assets = scope.Resolve<AssetStore>();
  const auto pictureOf = [](const Ref<CardViewContent>& content) {
    return content->GetNode().Find("Picture")->Get<Image>().GetSprite();
  };
  // With no files found, switching the host up or down would change nothing and the checks below
  // would mean little.
  ASSERT_FALSE(pictures.empty());
  ServePictures(false);
  const Ref<CardViewContent> failed = Take(4);
  Downloaded();
  EXPECT_EQ(pictureOf(failed), assets.GetSprite(CardViewContent::OfflineCardSprite)) << "a failed download";
  EXPECT_TRUE(failed->IsOffline());
  Park(4, failed);

  ServePictures();
  // The same content comes back, but taking it starts the download again; a failure isn't kept
  // along with the picture.
  const Ref<CardViewContent> drawn = Take(4);
  EXPECT_EQ(drawn, failed);
  EXPECT_TRUE(drawn->IsOffline()) << "while its picture downloads";
  Downloaded();
  ASSERT_FALSE(drawn->IsOffline()) << "asked again when shown again";
  EXPECT_EQ(pictureOf(drawn), assets.GetSprite("card/default/1[stamps/4]"));
  // A book that this build has never heard of.
  const CardModel unknown{.id = 9001, .amount = 1, .book = 1001, .number = 1};
  for (const auto variant : {CardSizeVariant::Default, CardSizeVariant::Size1024}) {
    // Offline from the start, so there is no need to wait for a download before checking.
    const Ref<CardViewContent> content = Provider().GetContent(unknown, variant, *screen);
    EXPECT_EQ(pictureOf(content), assets.GetSprite(CardViewContent::OfflineCardSprite));
    EXPECT_TRUE(content->IsOffline());
  }
}

// In a window, which uploads at once what has been decoded, the downloaded picture takes the offline card's place once
// it is decoded.
TEST_F(CardContentProviderTest, ADownloadedPictureShowsOnceItIsDecoded) {
  PictureGate& pictures = scope.Resolve<PictureGate>();
  pictures.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  const Ref<CardViewContent> content = Take(4);
  // Limited by the clock and not by a count of frames, since decoding takes real time however fast
  // the frames step. If it runs out, the assertion below reports it.
  for (const auto start = std::chrono::steady_clock::now();
       content->IsOffline() && std::chrono::steady_clock::now() - start < std::chrono::seconds(10);) {
    scope.Resolve<HttpClient>().WaitUntilIdle();
    Step();
  }
  ASSERT_FALSE(content->IsOffline());
  EXPECT_TRUE(content->GetNode().Find("Picture")->Get<Image>().GetSprite().texture->IsReadyAhead());
  // The gate is lifted and the decoding waited for, so that neither carries over into what runs
  // next.
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

// The cards of an opened pack hold their pictures on their way to the collection's icon; once the last card that shows
// them has gone, their page goes too.
TEST_F(CardContentProviderTest, AFlyingCardKeepsItsPictureUntilTheLastCardOfItsPageHasGone) {
  const auto pictureOf = [](const Ref<CardViewContent>& content) {
    return content->GetNode().Find("Picture")->Get<Image>().GetSprite();
  };
  Ref<CardViewContent> first = Take(1, CardSizeVariant::Size1024);
  Ref<CardViewContent> second = Take(2, CardSizeVariant::Size1024);
  Downloaded();
  ASSERT_FALSE(first->IsOffline() || second->IsOffline());
  // Both cards are sprites of this one page, so it can go only when neither is held.
  const std::weak_ptr<Texture> page = pictureOf(first).texture;
  for (int frame = 0; frame < 60; ++frame) Step();
  EXPECT_EQ(pictureOf(first).texture, page.lock()) << "still its picture as it flies";
  EXPECT_EQ(game->Resolve<CardCache>().Find(Card(2), CardSizeVariant::Size1024), pictureOf(second));

  // Exchanging with null gives up the test's own reference, which leaves the provider as the
  // holder; a reference left here would keep the page alive after the clearing.
  Park(1, std::exchange(first, nullptr), CardSizeVariant::Size1024);
  Park(2, std::exchange(second, nullptr), CardSizeVariant::Size1024);
  EXPECT_FALSE(page.expired()) << "kept while the collection may show them";
  Provider().ClearCache();
  Step();
  EXPECT_TRUE(page.expired());
  EXPECT_TRUE(game->Resolve<CardCache>().Find(Card(1), CardSizeVariant::Size1024)) << "and found on the device again";
}

TEST_F(CardContentProviderTest, AKeptPictureComesUnderItsNewHolderAsNew) {
  const Ref<CardViewContent> content = Take(5);
  // Changes what a holder might have animated, so that the reset to full scale and alpha can be
  // seen.
  content->GetNode().SetScale(0.4f);
  content->GetNode().SetAlpha(0.2f);
  Park(5, content);
  EXPECT_FALSE(content->GetNode().IsActive());

  Node& holder = screen->AddChild("Holder");
  // The holder stands away from the origin, so a picture that kept its old place on the screen
  // would not be at (0, 0) under it.
  holder.SetLocalPosition({300, 200});
  const Ref<CardViewContent> again = Provider().GetContent(Card(5), CardSizeVariant::Default, holder);
  EXPECT_EQ(again, content);
  EXPECT_EQ(again->GetNode().Parent(), &holder);
  EXPECT_EQ(again->GetNode().LocalPosition(), Vec2(0, 0));
  EXPECT_EQ(again->GetNode().Scale(), Vec2(1, 1));
  EXPECT_EQ(again->GetNode().Alpha(), 1);
  EXPECT_TRUE(again->GetNode().IsActive());
  // Handing a picture out removes it from the kept ones, so two holders can't receive the same
  // one.
  EXPECT_EQ(Provider().CachedCount(), 0);
}

// The collection clears it as it closes; a pack opened after that, over the town, keeps none of its cards.
TEST_F(CardContentProviderTest, ClearingDestroysWhatIsKeptAndNothingHandedOut) {
  const Ref<CardViewContent> kept = Take(1);
  const Ref<CardViewContent> held = Take(2);
  Park(1, kept);
  // Clearing also ends the keeping that the fixture started: what is parked afterwards is
  // destroyed at once, though there is room for it.
  Provider().ClearCache();
  EXPECT_TRUE(kept->GetNode().IsDestroyed());
  EXPECT_FALSE(held->GetNode().IsDestroyed());
  EXPECT_EQ(Provider().CachedCount(), 0);

  Park(2, held, CardSizeVariant::Size1024);
  EXPECT_TRUE(held->GetNode().IsDestroyed());
  EXPECT_EQ(Provider().CachedCount(), 0);
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
