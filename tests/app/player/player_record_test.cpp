/*
 * Checks the saved form of the player and the small value types inside it, without starting the
 * game. Records are written to bytes and read back, or built by hand with the FlatBuffers builder
 * to get forms that the game's own writer does not produce, such as absent fields and an older
 * layout. The dates, the infinite life and the cards are tested as plain values with the time
 * passed in, so no clock is needed.
 */
#include "app/player/player_record.h"

#include <gtest/gtest.h>

#include "app/player/schemas/player_data_generated.h"
#include "app/player/tick_date.h"
#include "foundation/util/name_utility.h"

namespace Kelvo::Lumora::Player {
namespace {

using namespace std::chrono;

// A record with one booster, whose union has a kind and no value.
Bytes RecordWithBooster(int kind, bool hasTown = true) {
  flatbuffers::FlatBufferBuilder builder;
  // FlatBuffers does not allow nested building, so user and booster are finished before the player
  // that refers to them. An offset of 0 leaves the field out.
  const auto user = Save::CreateUser(builder, 5, hasTown ? Save::CreateUserTownData(builder, 2) : 0);
  const std::vector boosters{
      Save::CreatePlayerBooster(builder, Save::CreateBooster(builder, static_cast<Save::BoosterData>(kind)), 4)};
  builder.Finish(Save::CreatePlayerDirect(builder, user, 0, 0, 0, 0, 0, 0, &boosters));
  // The builder owns its buffer and frees it on return, so the bytes are copied out.
  return {builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()};
}

TEST(PlayerRecord, ReadsABoosterWithoutItsValueAndFillsInWhatIsAbsent) {
  const PlayerRecord record = PlayerRecord::FromBytes(RecordWithBooster(2));
  // The union's kind is enough to tell the type: kind 2 is Shuffle, and the amount 4 stands beside
  // the union, not in it.
  EXPECT_EQ(record.boosters.GetBoosterModel(BoosterType::Shuffle)->AnalyticsValue(), "1:4");
  EXPECT_EQ(record.boosters.Amount(BoosterType::Undo), 0);
  EXPECT_EQ(record.avatarData.playerAvatarBundleIds, std::vector{1});
  EXPECT_EQ(record.infiniteLife.endDate, MinDateTime);
}

TEST(PlayerRecord, RefusesWhatItCannotApply) {
  const Bytes whole = PlayerRecord::NewPlayer().GetBytes();
  const Bytes truncated(whole.begin(), whole.begin() + std::ssize(whole) / 2);
  // Kind 0 is the value FlatBuffers reserves for an empty union, 6 is no known booster, and the
  // last record lacks its town. All of them throw the same exception as damaged bytes do.
  for (const Bytes& bytes :
       {Bytes{}, truncated, RecordWithBooster(0), RecordWithBooster(6), RecordWithBooster(1, false)}) {
    EXPECT_THROW(PlayerRecord::FromBytes(bytes), UnreadableSave);
  }
}

TEST(TickDate, KeepsTheStoredForm) {
  const DateTime newYear = sys_days{2024y / 1 / 1};
  // The date's tick count is 638'396'640'000'000'000, and the stored number is that less 2^63,
  // which means the same digits with the top bit set.
  EXPECT_EQ(ToTickDate(newYear), -8'584'975'396'854'775'808);
  EXPECT_EQ(FromTickDate(-8'584'975'396'854'775'808), newYear);
  // With bit 62 set in place of the top bit the same date is read, so the two highest bits are no
  // part of the count.
  EXPECT_EQ(FromTickDate(638'396'640'000'000'000 | int64_t{1} << 62), newYear);
  EXPECT_EQ(ToTickDate(MinDateTime), 0);
  // This count is the first one past the year 9999, so no date comes back.
  EXPECT_FALSE(FromTickDate(3'155'378'976'000'000'000));
}

TEST(InfiniteLifeMod, ExtendsOrStartsAndNeverLeavesTheSavedRange) {
  const DateTime now = sys_days{2026y / 1 / 1};
  InfiniteLifeMod mod{now};
  // The end itself no longer counts as active.
  EXPECT_FALSE(mod.IsActive(now));
  // The mod ended an hour ago, so the 10 minutes run from the given time to minute 70. The next
  // call finds it active and adds its hour to the end, which gives minute 130.
  mod.Update(10min, now + 1h);
  mod.Update(1h, now + 1h);
  EXPECT_EQ(mod.endDate, now + 130min);
  EXPECT_EQ(mod.GetDurationMilliseconds(now + 3h), 0);

  // Adding the largest duration to a date would overflow. The end is held within the range that
  // ticks can store, which the way there and back shows.
  mod.Update(milliseconds::max(), now);
  EXPECT_EQ(FromTickDate(ToTickDate(mod.endDate)), mod.endDate);
  EXPECT_TRUE(mod.IsActive(now + years{7000}));
}

TEST(PlayerCardData, MergesCopiesAndKeepsAChangeMadeDuringASyncDue) {
  PlayerCardData cards;
  cards.AddCard(CardData{9, 2, false});
  cards.AddCard(CardData{3, 1, true});
  cards.AddCard(CardData{9, 1, true});
  // Both additions of card 9 end in one entry with 2 + 1 copies, and it is new because one of them
  // was.
  EXPECT_EQ(cards.Cards().front(), (CardData{9, 3, true}));

  const auto sent = cards.Revision();
  // Taking five of three copies leaves one, so the card itself is not lost.
  cards.ReduceCardAmount(9, 5);
  // The revision was noted before the reduction, so the acknowledgement does not cover that change
  // and the sync stays due.
  cards.DisableSync(sent);
  EXPECT_EQ(cards.Cards().front().amount, 1);
  EXPECT_TRUE(cards.ShouldSync());

  cards.DisableSync(cards.Revision());
  // Marking a card that the player does not have changes nothing and must not ask for a sync.
  cards.MarkSeenCard(77);
  EXPECT_FALSE(cards.ShouldSync());
}

TEST(PlayerRecord, KeepsAPendingTradeForEachBoxAndReadsTheOlderSingleOne) {
  PlayerRecord record = PlayerRecord::NewPlayer();
  record.cards.SetPendingTrade({.box = 0, .cards = {{4, 2}}});
  record.cards.SetPendingTrade({.box = 1, .cards = {{5, 1}, {6, 3}}});
  // A second trade for box 0 replaces the first one, while box 1 is left alone.
  record.cards.SetPendingTrade({.box = 0, .cards = {{7, 1}}});
  const PlayerRecord read = PlayerRecord::FromBytes(record.GetBytes());
  ASSERT_EQ(read.cards.PendingTrades().size(), 2);
  EXPECT_EQ(*read.cards.FindPendingTrade(0), (PendingTrade{.box = 0, .cards = {{7, 1}}}));
  EXPECT_EQ(*read.cards.FindPendingTrade(1), (PendingTrade{.box = 1, .cards = {{5, 1}, {6, 3}}}));

  flatbuffers::FlatBufferBuilder builder;
  const auto user = Save::CreateUser(builder, 5, Save::CreateUserTownData(builder, 2));
  const std::vector given{Save::CreatePlayerCard(builder, 8, 2, false)};
  // The older layout has one box number and one list of cards directly in the player; reading
  // turns them into a single pending trade for box 2.
  builder.Finish(Save::CreatePlayerDirect(builder, user, 0, 0, 0, 0, 0, 0, nullptr, nullptr, 0, nullptr, nullptr,
                                          /*pending_trade_box=*/2, &given));
  const PlayerRecord older =
      PlayerRecord::FromBytes({builder.GetBufferPointer(), builder.GetBufferPointer() + builder.GetSize()});
  ASSERT_EQ(older.cards.PendingTrades().size(), 1);
  EXPECT_EQ(*older.cards.FindPendingTrade(2), (PendingTrade{.box = 2, .cards = {{8, 2}}}));
}

TEST(NameUtility, AbbreviatesByWholeCharacters) {
  // The first word stays whole, the second and the last name shrink to one letter, and a third
  // word is dropped. Without a first name the result is empty even if there is a last name.
  const std::array<std::string_view, 3> cases[] = {{"Anna Maria Luisa", "Smith", "Anna M. S."},
                                                   {"Anna", "Smith", "Anna S."},
                                                   {"Anna", "", "Anna"},
                                                   {"", "Smith", ""},
                                                   {"花子", "山田", "花子 山."}};
  for (const auto& [name, lastName, expected] : cases) {
    EXPECT_EQ(NameUtility::AbbreviateMiddleAndLastName(name, lastName), expected);
  }
}

}  // namespace
}  // namespace Kelvo::Lumora::Player
