/*
 * Tests the sequence shown for a completed set: the book that opens and bursts per reward, the
 * covers it wears, the slider that leaves, and the log texts of the records. Small XML layouts
 * supply the nodes and clips, so the moments checked follow from the clip lengths written here.
 * The fixture starts with the art host down, and a test that needs downloaded covers brings it up
 * between two calls of AwaitData. Each test on the fixture builds the scope before showing a view.
 */
#include "meta/cards/view/set_complete_view.h"

#include <gtest/gtest.h>

#include "engine/http/http_client.h"
#include "meta/cards/card_cache.h"
#include "meta/cards/model/trade_with_system_model.h"
#include "tests/support/built_asset_host.h"
#include "tests/support/scene_test.h"

namespace Kelvo::Lumora::Cards {
namespace {

// A book whose clips are as long as the shipped ones, with room for four rewards.
constexpr const char* BookXml = R"(
  <SetCompleteBookAnimation>
    <Animator name="Book">
      <Node name="Glow" active="false"/>
      <Image name="Cover" sprite="card_book_offline"/>
      <Image name="Open" sprite="card_book_offline_open" active="false"/>
      <clip name="book_open" length="0.6"><track node="Cover" property="rotation" keys="0: 0; 0.6: 4"/></clip>
      <clip name="burst_coin" length="0.3"><track node="Cover" property="rotation" keys="0: 0; 0.3: 2"/></clip>
      <clip name="book_idle" loop="true" length="2"><track node="Cover" property="rotation" keys="0: 0; 2: 1"/></clip>
      <clip name="book_close" length="0.35"><track node="Cover" property="rotation" keys="0: 0; 0.35: 3"/></clip>
    </Animator>
    <ParticleEmitter name="Burst" autoplay="false"/>
    <SetCompleteRewardAnimation name="Rewards">
      <GenericRewardView><Node name="Item"/><Image name="Glow"/><Image name="Icon"/><Text name="Amount"/></GenericRewardView>
      <GenericRewardView><Node name="Item"/><Image name="Glow"/><Image name="Icon"/><Text name="Amount"/></GenericRewardView>
      <GenericRewardView><Node name="Item"/><Image name="Glow"/><Image name="Icon"/><Text name="Amount"/></GenericRewardView>
      <GenericRewardView><Node name="Item"/><Image name="Glow"/><Image name="Icon"/><Text name="Amount"/></GenericRewardView>
    </SetCompleteRewardAnimation>
  </SetCompleteBookAnimation>)";

// Leaves Build to the tests. The book art is down from the start, so a test sees the shipped
// covers unless it calls ServeBookArt(true).
class SetCompleteViewTest : public Testing::SceneTest {
 protected:
  SetCompleteViewTest() {
    game->Bind<CardCache>();
    ServeBookArt(false);
  }

  // The first group's covers and animations.
  void ServeBookArt(bool isUp) { assetHost.Serve("BookCloseSA/1", isUp); }

  // SetData finishes only after its art has been fetched or given up. Each round lets the HTTP
  // client come to rest before looking at the task, so the frames stepped do not run ahead of a
  // request still under way. A failed ASSERT leaves this helper only; the calling test goes on.
  void AwaitData(SetCompleteBookAnimation& book, SetCompleteModel model) {
    const Task<> setting = book.SetData(std::move(model));
    ASSERT_TRUE(RunUntil([&] {
      scope.Resolve<HttpClient>().WaitUntilIdle();
      return setting.IsDone();
    }));
  }

  // As a member it is constructed before the constructor's body runs, which already calls
  // ServeBookArt on it.
  Testing::BuiltAssetHost assetHost{scope.Resolve<AssetStore>()};
};

TEST_F(SetCompleteViewTest, TheOpenBookBurstsOnceForEachRewardAndThenRests) {
  game->Build();
  const Ref<SetCompleteBookAnimation> book = ShowXml<SetCompleteBookAnimation>(BookXml);
  const Shop::RewardBaseModel coins = Shop::RewardBaseModel::Coins(300);
  // Three rewards against the layout's four views: the number of bursts must follow the rewards,
  // not the room for them.
  AwaitData(*book, {.id = 2, .lastCardCount = 8, .totalCardCount = 9, .rewards = {coins, coins, coins}});
  const Task<> opening = book->PlayBookOpenAnimation();
  const Animator& animator = book->GetNode().Find("Book")->Get<Animator>();
  // The book opens for 0.6 s, then bursts 0.3 s for each of three rewards.
  float elapsed = 0;
  using Moment = std::pair<float, std::string_view>;
  // The bursts run from 0.6 to 0.9, 0.9 to 1.2 and 1.2 to 1.5 s. The samples at 0.75, 1.05 and
  // 1.35 s fall in the middle of each, so a small drift in frame time does not move them into a
  // neighbour; 1.6 s lies past the last burst.
  for (const auto& [seconds, clip] :
       {Moment{0.5f, "book_open"}, Moment{0.75f, "burst_coin"}, Moment{1.05f, "burst_coin"},
        Moment{1.35f, "burst_coin"}, Moment{1.6f, "book_idle"}}) {
    // The table holds times since the opening began, while RunFor takes a span: from 0.5 to 0.75 s
    // it runs 0.25 s.
    RunFor(seconds - elapsed);
    elapsed = seconds;
    EXPECT_EQ(animator.CurrentClip(), clip) << "at " << seconds << " s";
  }
  // The opening ends a burst's length after the last.
  EXPECT_FALSE(opening.IsDone());
  // The last burst ends at 1.5 s and the opening 0.3 s later, at 1.8 s. It is therefore still
  // running at 1.6 s and done at 1.6 + 0.25 = 1.85 s.
  RunFor(0.25f);
  EXPECT_TRUE(opening.IsDone());
}

TEST_F(SetCompleteViewTest, ABookWearsItsGroupsDownloadedCoverAndTheShippedOneWithout) {
  game->Build();
  const Ref<SetCompleteBookAnimation> book = ShowXml<SetCompleteBookAnimation>(BookXml);
  const Image& cover = book->GetNode().Find("Book/Cover")->Get<Image>();
  const Image& opened = book->GetNode().Find("Book/Open")->Get<Image>();
  AssetStore& assets = scope.Resolve<AssetStore>();
  // The shipped sprites are looked up by the names that BookXml gives the two images, to compare
  // with what the book wears later.
  const Sprite shipped = assets.GetSprite("card_book_offline");
  const Sprite shippedOpen = assets.GetSprite("card_book_offline_open");

  AwaitData(*book, {.id = 2, .totalCardCount = 9});
  EXPECT_EQ(cover.GetSprite(), shipped) << "while the host is down";
  EXPECT_EQ(opened.GetSprite(), shippedOpen) << "while the host is down";

  ServeBookArt(true);
  // The sprite's name carries the book's id, so book 3 takes book_close/3 and book_open/3. The
  // earlier failure for book 2 must not be remembered as final for the group.
  AwaitData(*book, {.id = 3, .totalCardCount = 9});
  EXPECT_EQ(cover.GetSprite(), assets.GetSprite("BookCloseSA/1[book_close/3]")) << "asked again, and come";
  EXPECT_EQ(opened.GetSprite(), assets.GetSprite("BookCloseSA/1[book_open/3]")) << "asked again, and come";
  RunFor(0.3f);
  // With the downloaded art in place the opening clip must still last 0.6 s, as in BookXml.
  EXPECT_EQ(book->GetNode().Find("Book")->Get<Animator>().ClipLength("book_open"), 0.6f);

  // The book wears downloaded covers at this point, so it must actively go back to the shipped
  // ones; leaving the images untouched would show book 3's cover on book 16.
  AwaitData(*book, {.id = 16, .totalCardCount = 9});
  EXPECT_EQ(cover.GetSprite(), shipped) << "a group that this build lacks";
  EXPECT_EQ(opened.GetSprite(), shippedOpen) << "a group that this build lacks";
}

TEST_F(SetCompleteViewTest, TheFullSliderLeavesByItsOwnClipAndComesBackForTheNextBook) {
  game->Build();
  const Ref<SetCompleteSliderAnimation> slider = ShowXml<SetCompleteSliderAnimation>(R"(
    <SetCompleteSliderAnimation with="Animator">
      <Slider name="Bar"><Image name="Fill"/></Slider>
      <Text name="Ratio"/>
      <clip name="Play" length="0.4"><track node="Bar" property="alpha" keys="0: 1; 0.4: 0"/></clip>
    </SetCompleteSliderAnimation>)");
  Node& bar = *slider->GetNode().Find("Bar");
  slider->SetData({.id = 2, .lastCardCount = 8, .totalCardCount = 9});
  const Task<> hiding = slider->Hide();
  // The clip fades the bar over 0.4 s: at 0.3 s the task must still be waiting, and at 0.3 + 0.15
  // = 0.45 s it is done with alpha at 0.
  RunFor(0.3f);
  EXPECT_FALSE(hiding.IsDone()) << "the slider left before its clip ended";
  RunFor(0.15f);
  EXPECT_TRUE(hiding.IsDone());
  EXPECT_EQ(bar.Alpha(), 0);

  // The clip leaves the bar at alpha 0, and the same slider serves the next book, so the reset has
  // to restore what the clip changed.
  slider->ResetState();
  EXPECT_EQ(bar.Alpha(), 1) << "the next book's slider starts hidden";
}

// The log tells of the collection's records in their own words: a completed book, its rewards joined without
// brackets, and a box of the trade corner.
TEST(CollectionLogTextsTest, TellTheRecordsInTheCollectionsWords) {
  // The counts are held as cards but written as stamps: lastCardCount 8 appears as LastStampCount:
  // 8.
  SetCompleteModel book{.id = 2, .lastCardCount = 8, .totalCardCount = 9};
  EXPECT_EQ(book.ToString(), "{ Id: 2, LastStampCount: 8, TotalStampCount: 9, Rewards: }");
  book.rewards = {Shop::RewardBaseModel::Coins(100), Shop::RewardBaseModel::Stars(2)};
  EXPECT_EQ(book.ToString(),
            "{ Id: 2, LastStampCount: 8, TotalStampCount: 9, Rewards: { Type: Coin, Amount: 100 },"
            "{ Type: Star, Amount: 2 }}");
  const GiftBoxModel box{.type = TradeBoxType::Medium,
                         .state = TradeBoxState::WaitTimer,
                         .starCost = 40,
                         .minLevel = 30,
                         .remainingTimeSeconds = 600,
                         .nextCost = 50};
  // The box sets no cost category, so COMMON in the text is what a box shows by default.
  EXPECT_EQ(box.ToString(),
            "Type: Medium, State: WaitTimer, MinLeveL: 30, StarCost: 40RemainingTimeSeconds: 600, "
            "NextCostCategory:COMMON, NextCost:50");
}

}  // namespace
}  // namespace Kelvo::Lumora::Cards
