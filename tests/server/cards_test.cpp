#include "protocol/messages.h"
#include "tests/server/server_test.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// A player at level 40 who owns three copies of card 1 (a one-star card), two of card 9 (three stars) and one new
// copy of card 10, the first of book 2.
class ServerCards : public ServerTest {
 protected:
  ServerCards() {
    SyncRequestT snapshot = Snapshot(2, 40);
    snapshot.should_update_cards = true;
    for (const auto [id, count, isNew] : {std::tuple{1, 3, false}, {9, 2, false}, {10, 1, true}}) {
      snapshot.cards.push_back(Held(id, count, isNew));
    }
    Ask<SyncResponseT>("/sync", std::move(snapshot), _bearer);
  }

  CardTradeCornerResponseT Corner() {
    return Ask<CardTradeCornerResponseT>("/card-trade-corner", CardTradeCornerRequestT(), _bearer);
  }

  static std::unique_ptr<CardSlimT> Held(int id, int count, bool isNew = false) {
    return std::make_unique<CardSlimT>(
        CardSlimT{.card_id = static_cast<int16_t>(id), .count = static_cast<int16_t>(count), .is_new = isNew});
  }

  // Of each pair, the copies and the card.
  static FinishCardTradeWithBoxRequestT Trade(std::vector<std::pair<int, int>> cards, int8_t box = 0) {
    FinishCardTradeWithBoxRequestT request;
    request.trade_box = box;
    for (const auto [amount, id] : cards) {
      request.selected_cards.push_back(std::make_unique<SelectedCardT>(SelectedCardT{.amount = amount, .card_id = id}));
    }
    return request;
  }

  const std::string _bearer = PlayerAt(40);
};

TEST_F(ServerCards, TheShelfCountsThePlayersCardsInEveryBook) {
  const auto shelf = Ask<CardBookShelfResponseT>("/card-book-shelf", CardBookShelfRequestT(), _bearer);
  ASSERT_GE(shelf.books.size(), 12u);
  const BookT& first = *shelf.books.at(0);
  EXPECT_EQ(first.total_card_count, 9);
  EXPECT_EQ(first.owned_card_count, 2);
  EXPECT_EQ(first.new_card_count, 0);
  EXPECT_EQ(first.cards.at(8)->card_id, 9);
  EXPECT_EQ(first.cards.at(8)->count, 2);
  EXPECT_EQ(shelf.books.at(1)->cards.at(0)->card_id, 10);
  EXPECT_EQ(shelf.books.at(1)->new_card_count, 1);
  EXPECT_TRUE(shelf.books.at(4)->un_locked);
  EXPECT_FALSE(shelf.books.at(11)->un_locked);
  EXPECT_FALSE(first.items.empty());
  for (const auto& book : shelf.books) {
    EXPECT_EQ(book->cards.back()->card_id, (book->book_id - 1) * 9 + 9);
  }
}

TEST_F(ServerCards, ATradeTakesDuplicatesWorthTheBoxAndStartsItsWait) {
  // Two spare one-star copies and one spare three-star copy.
  CardTradeCornerResponseT corner = Corner();
  EXPECT_EQ(corner.star_count, 5);
  ASSERT_EQ(corner.trade_box.size(), 3u);
  EXPECT_EQ(corner.trade_box.at(0)->state.AsActiveTradeBox()->star, 10);
  EXPECT_EQ(corner.trade_box.at(1)->box_type, TradeBoxType::MEDIUM);
  EXPECT_TRUE(corner.trade_box.at(1)->state.AsActiveTradeBox());
  EXPECT_EQ(corner.trade_box.at(2)->state.AsLockedTradeBox()->min_leve_l, 60);

  const auto start = Ask<StartCardTradeWithBoxResponseT>("/start-card-trade-with-box",
                                                         StartCardTradeWithBoxRequestT{.trade_box = 0}, _bearer);
  EXPECT_EQ(start.star, 10);
  EXPECT_EQ(start.cards.size(), 3u);
  // All of them, cheapest first, since together they fall short.
  ASSERT_EQ(start.auto_selected_cards.size(), 2u);
  EXPECT_EQ(start.auto_selected_cards.at(0)->card_id, 1);
  EXPECT_EQ(start.auto_selected_cards.at(0)->amount, 2);

  // The last names one card twice, with more copies together than a number holds.
  constexpr int Half = std::numeric_limits<int>::max() / 2 + 1;
  for (const FinishCardTradeWithBoxRequestT& bad :
       {Trade({{2, 1}, {1, 9}}), Trade({{3, 1}}), Trade({{1, 10}}), Trade({{0, 1}}), Trade({{1, 1}}, 7),
        Trade({{Half, 1}, {Half, 1}})}) {
    EXPECT_EQ(ErrorOf(Post("/finish-card-trade-with-box", bad, _bearer)), Invalid);
  }
  EXPECT_EQ(Corner().star_count, 5) << "a refused trade takes nothing";

  // More duplicates come with the next sync; then the trade goes through.
  SyncRequestT snapshot = Snapshot(3, 40);
  snapshot.should_update_cards = true;
  snapshot.cards.push_back(Held(1, 3));
  snapshot.cards.push_back(Held(9, 4));
  Ask<SyncResponseT>("/sync", std::move(snapshot), _bearer);
  const auto finished =
      Ask<FinishCardTradeWithBoxResponseT>("/finish-card-trade-with-box", Trade({{1, 1}, {3, 9}}), _bearer);
  // The box's pack is drawn for the player, as a bought one is.
  ASSERT_EQ(finished.won_items.size(), 3u);
  const CardPackT* pack = finished.won_items.at(2)->data.AsCardPack();
  ASSERT_TRUE(pack);
  EXPECT_EQ(pack->pack_type, CardPackType::CLASSIC);
  ASSERT_EQ(pack->cards.size(), 2u);
  EXPECT_NE(pack->cards.at(0)->card_id, pack->cards.at(1)->card_id);
  EXPECT_EQ(finished.star_count, 1);
  EXPECT_EQ(finished.updated_trade_box->state.AsWaitTimerTradeBox()->remaining_time_seconds, 2 * 3600);
  EXPECT_EQ(_server->StoredPlayer(1)->cards.at(1)->count, 1);
  EXPECT_EQ(ErrorOf(Post("/start-card-trade-with-box", StartCardTradeWithBoxRequestT{.trade_box = 0}, _bearer)),
            Invalid);

  // The same trade asked again, as after a lost answer, is answered alike and takes nothing more; another is refused.
  Advance(std::chrono::minutes(10));
  const auto repeated =
      Ask<FinishCardTradeWithBoxResponseT>("/finish-card-trade-with-box", Trade({{3, 9}, {1, 1}}), _bearer);
  ASSERT_EQ(repeated.won_items.size(), 3u);
  const CardPackT* repeatedPack = repeated.won_items.at(2)->data.AsCardPack();
  ASSERT_TRUE(repeatedPack);
  ASSERT_EQ(repeatedPack->cards.size(), pack->cards.size());
  for (std::size_t card = 0; card < pack->cards.size(); ++card) {
    EXPECT_EQ(repeatedPack->cards.at(card)->card_id, pack->cards.at(card)->card_id) << "the pack that the first drew";
  }
  EXPECT_EQ(repeated.star_count, 1);
  EXPECT_EQ(repeated.updated_trade_box->state.AsWaitTimerTradeBox()->remaining_time_seconds, 2 * 3600 - 600);
  EXPECT_EQ(_server->StoredPlayer(1)->cards.at(1)->count, 1);
  EXPECT_EQ(ErrorOf(Post("/finish-card-trade-with-box", Trade({{1, 1}}), _bearer)), Invalid);

  Advance(std::chrono::hours(2));
  EXPECT_TRUE(Corner().trade_box.at(0)->state.AsActiveTradeBox());
}

}  // namespace
}  // namespace Kelvo::Server
