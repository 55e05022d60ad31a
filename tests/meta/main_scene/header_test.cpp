/*
 * Drives the header through its controller and compares the texts and nodes that are then visible.
 * The fixture's player starts with 100 coins and 5 lives, from which the expected numbers follow.
 * Time passes in two ways: frames move the animations, while the wall clock is advanced by hand
 * and reaches the game through the time model's update. The test of buttons still off also waits
 * in real time, because pictures are decoded outside the frames.
 */
#include "tests/meta/main_scene/header_test.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture.h"
#include "engine/graphics/picture_gate.h"
#include "engine/scene/draw_order.h"
#include "engine/scene/graphic.h"
#include "kit/header/game_header_builder.h"
#include "kit/time/countdown_helper.h"

namespace Kelvo::Lumora::MainScene {

namespace {

using namespace std::chrono_literals;

TEST_F(HeaderTest, CountsFromWhatItShowsAndSettlesOnThePlayer) {
  // Adds to the number shown and leaves the player's 100 coins alone: 100 + 2000 gives 2,100, and
  // the full update further down returns to 100.
  const Task<> counting = Header().UpdateCoin(2000, true);
  RunFor(0.2f);
  EXPECT_FALSE(counting.IsDone());
  Await(counting);
  EXPECT_EQ(Shown("Coins/Value"), "2,100");

  const Task<> cutShort = Header().UpdateCoin(50, true);
  // Must end the count that is running; the second of frames that follows shows that the count
  // does not write its own number afterwards.
  Header().UpdateAll();
  EXPECT_TRUE(cutShort.IsDone());
  RunFor(1);
  EXPECT_EQ(Shown("Coins/Value"), "100");

  // 100 + 999,899 is 999,999, the last number written in full; one coin more switches to the short
  // form.
  Await(Header().UpdateCoin(999'899, false));
  EXPECT_EQ(Shown("Coins/Value"), "999,999");
  Await(Header().UpdateCoin(1, false));
  EXPECT_EQ(Shown("Coins/Value"), "1M");
}

TEST_F(HeaderTest, TheLifeButtonSellsLivesOnlyWhenNoneAreLeft) {
  Tap("Lives");
  // Takes the player from 5 lives to 0, so the same button now opens the popup rather than the
  // shop.
  Me().Update({.lifeToAdd = -5});
  Tap("Lives");
  Header().SetInteraction(false);
  // This tap falls while interaction is off and must leave no entry, hence a single HeaderCoin in
  // the list.
  Tap("Coins");
  Header().SetInteraction(true);
  Tap("Coins");
  EXPECT_EQ(around->opened, (std::vector<std::string>{"HeaderLife", "GetLives", "HeaderCoin"}));
}

TEST_F(HeaderTest, PlusIconsGoASecondAfterLeavingTheTown) {
  IQueueController& queue = game->Resolve<IQueueController>();
  queue.SwitchContext("Game");
  // Half a second is shorter than the delay before the plus icons go. The two seconds in the town
  // then outlast that delay, so a hiding that was not called off would show.
  RunFor(0.5f);
  queue.SwitchContext("Town");
  RunFor(2);
  EXPECT_TRUE(host.FindVisible("Coins/Plus"));
  EXPECT_FALSE(host.FindVisible("Lives/Plus")) << "lives are full";

  queue.SwitchContext("Game");
  RunFor(1.1f);
  EXPECT_FALSE(host.FindVisible("Coins/Plus"));
}

TEST_F(HeaderTest, TheCoinCountKeepsClearOfItsCoinAndPlus) {
  game->Resolve<IQueueController>().SwitchContext("Town");
  RunFor(2);
  const Node& icon = *host.FindVisible("Coins/Icon");
  const Node& plus = *host.FindVisible("Coins/Plus");
  // On the right, the count must leave three tenths of the plus icon's width free; on the left it
  // need only not touch the coin.
  const float room = plus.WorldRect().Size().x * 0.3f;
  for (const int coins : {1250, 999'999}) {
    Await(Header().UpdateCoin(coins - Me().Coin(), false));
    const Node& value = *host.FindVisible("Coins/Value");
    Text& text = value.Get<Text>();
    // Measured at the first and last glyph, since the text's node may be wider than the digits
    // drawn in it.
    const float left = value.ToWorld(text.GlyphBounds(0).min).x;
    const float right = value.ToWorld(text.GlyphBounds(text.GlyphCount() - 1).max).x;
    EXPECT_GT(left - icon.WorldRect().max.x, 0) << text.GetText();
    EXPECT_GT(plus.WorldRect().min.x - right, room) << text.GetText();
  }
}

TEST_F(HeaderTest, InfiniteLivesThatEndWhileItIsHiddenGiveWayToTheCount) {
  Me().ExtendInfiniteLife(1h);
  game->Resolve<IInfiniteLifeController>().UpdateHeader();
  EXPECT_EQ(Shown("Lives/Countdown"), "01:00:00");
  EXPECT_EQ(Shown("Lives/Value"), "(hidden)");

  Await(Header().Hide(0.35f, 0));
  // Two hours outlast the one hour of infinite lives. The header is hidden at that moment, so
  // showing it again has to bring the lives up to date.
  runtime.GetWallClock().Advance(2h);
  game->Resolve<Player::TimeModel>().UpdateTime();
  Await(Header().Show(0.35f, 0));
  EXPECT_EQ(Shown("Lives/Value"), "5");
  EXPECT_EQ(Shown("Lives/Countdown"), "Full");
}

// The town's header stands over it all session long: with infinite lives it holds no page more than with the count,
// such as the kit's page of popups' panels and buttons, 2048 x 2048, which it held for the infinite heart alone.
TEST_F(HeaderTest, InfiniteLivesHoldNoPageMoreThanTheCount) {
  AssetStore& assets = scope.Resolve<AssetStore>();
  // Gathers the textures that the header draws now and names the art pages they belong to. A page
  // is recognised by the texture of its first sprite, so entries without sprites are passed over.
  const auto pagesDrawn = [&] {
    std::vector<std::shared_ptr<Texture>> drawn;
    DrawOrder::ForEachGraphic(view->GetNode(), nullptr,
                              [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
    std::vector<std::string> pages;
    for (const std::string& key : assets.AllKeys()) {
      const CatalogueEntry* entry = assets.FindEntry(key);
      if (!key.starts_with("art/") || entry->sprites.empty()) continue;
      if (std::ranges::find(drawn, assets.FindSprite(entry->sprites.front().name).texture) != drawn.end()) {
        pages.push_back(key);
      }
    }
    // Sorted because the set difference below requires both of its ranges in order.
    std::ranges::sort(pages);
    return pages;
  };
  const std::vector<std::string> counting = pagesDrawn();
  // Without pages to begin with, the comparison would say nothing about the header's art.
  ASSERT_FALSE(counting.empty());
  Me().ExtendInfiniteLife(1h);
  game->Resolve<IInfiniteLifeController>().UpdateHeader();
  ASSERT_EQ(Shown("Lives/Countdown"), "01:00:00");
  std::vector<std::string> more;
  std::ranges::set_difference(pagesDrawn(), counting, std::back_inserter(more));
  EXPECT_EQ(more, std::vector<std::string>{});
}

TEST_F(HeaderTest, SlidesMayBeCutShortAndLeaveTheTargetsInPlace) {
  const HeaderElementView& coins = view->Element(HeaderViewType::Coin);
  const Vec2 target = coins.GetParticlePosition();
  const Task<> hiding = Header().Hide(0.35f, 0);
  // 0.3 of the 0.35 seconds have gone, so the coins are well on their way out, yet coins that fly
  // to them must still aim at the place where they rest.
  RunFor(0.3f);
  EXPECT_NEAR(coins.GetParticlePosition().y, target.y, 0.01f);
  Await(Header().Show(0.35f, 0));
  EXPECT_TRUE(hiding.IsDone());
  EXPECT_TRUE(view->IsVisible());

  Await(Header().SwitchHeaderToHammer(true));
  // Asking for the state already reached must finish too, and leave the hammers shown.
  Await(Header().SwitchHeaderToHammer(true));
  EXPECT_EQ(Shown("Hammers/Value"), "0");
  EXPECT_EQ(Shown("Lives/Value"), "(hidden)");
  Await(Header().SwitchHeaderToHammer(false));
  EXPECT_EQ(Shown("Lives/Value"), "5");
}

// A level's header turns on its exit button, off in the town: its pictures are decoded and uploaded ahead, while the
// button is still off, rather than in the frame that turns it on.
TEST_F(HeaderTest, HasThePicturesOfButtonsStillOffReadyForTheSettingsThatTurnThemOn) {
  PictureGate& pictures = scope.Resolve<PictureGate>();
  // From here on a picture counts as ready only once it was decoded ahead.
  pictures.Install([](const std::shared_ptr<Texture>& texture) { return texture->IsReadyAhead(); });
  Header().SetHeaderSettings(GameHeaderBuilder().ShowAll(/*withMenu=*/true).Build());
  const Node& exit = view->Element(HeaderViewType::Exit).GetNode();
  ASSERT_FALSE(exit.IsActive());
  std::vector<std::shared_ptr<Texture>> drawn;
  DrawOrder::ForEachGraphic(exit, nullptr, [&drawn](const Graphic& graphic) { graphic.AddTextures(drawn); });
  ASSERT_FALSE(drawn.empty());
  // If one were ready already, the wait below could succeed without having done anything.
  ASSERT_FALSE(std::ranges::any_of(drawn, &Texture::IsReadyAhead));

  const Task<> ready = Header().PicturesReady(GameHeaderBuilder().Exit().Settings().Build());
  // Frames are stepped for at most ten real seconds, so a picture that never gets ready fails the
  // test instead of hanging it.
  for (const auto start = std::chrono::steady_clock::now();
       !ready.IsDone() && std::chrono::steady_clock::now() - start < 10s;) {
    Step();
  }
  EXPECT_TRUE(ready.IsDone());
  EXPECT_TRUE(std::ranges::all_of(drawn, &Texture::IsReadyAhead));
  EXPECT_FALSE(exit.IsActive());
  // The gate's check is taken out and the decoding brought to its end, so that neither reaches
  // into the next test.
  pictures.Uninstall();
  Texture::WaitForDecodingAhead();
}

TEST(CountdownHelperTest, ShowsHoursOnlyWhenThereAreAny) {
  EXPECT_EQ(CountdownHelper::GetRemaining(3599), "59:59");
  EXPECT_EQ(CountdownHelper::GetRemaining(3600), "01:00:00");
  // Hours go on past a day: 360,000 seconds are 100 hours.
  EXPECT_EQ(CountdownHelper::GetRemaining(360'000), "100:00:00");
}

}  // namespace

}  // namespace Kelvo::Lumora::MainScene
