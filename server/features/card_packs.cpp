/*
 * Draws random cards from the books open to a player, shows the collection and trades spare copies
 * for gift boxes. CardBooks is built from the "cards" table and stays constant afterwards; what
 * belongs to a player lies in the stored player and in tallies for each box's wait, trade count
 * and last trade. Drawing a pack or reading the shelf stores nothing, while a finished trade
 * writes the player and then the tallies. Its answer is worked out from those tallies instead of
 * being kept, so they have to be set before it is built.
 */
#include "server/features/card_packs.h"

#include <map>
#include <nlohmann/json.hpp>
#include <random>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

// The cards stay empty, which DrawPacks takes as the sign of a pack still to be drawn.
CardPackT ReadPack(const Json& entry) {
  CardPackT pack;
  pack.pack_type = ValueNamed(entry.at("type"), EnumValuesCardPackType(), EnumNameCardPackType);
  pack.amount = ReadPositive(entry, "cards");
  return pack;
}

// Card 3 of book 2 is card 12.
constexpr int CardsPerBook = 9;
// The constructor refuses a table with another number of boxes, so an index from 0 to 2 is valid
// in _boxes.
constexpr int TradeBoxCount = 3;

// Copies owned, by card id.
using Holdings = std::map<int, const CardSlimT*>;

// The pointers lead into the player's cards, so the player has to outlive the map. Cards without
// copies are left out, so a card that is found has at least one. If a card is listed twice, the
// later entry replaces the earlier.
Holdings HoldingsOf(const PlayerT& player) {
  Holdings holdings;
  for (const auto& card : player.cards) {
    if (card && card->count > 0) holdings[card->card_id] = card.get();
  }
  return holdings;
}

}  // namespace

// Every book and card of the collection, the packs drawn from it and the gift boxes that take its duplicates.
class CardBooks {
 public:
  explicit CardBooks(const Json& table) {
    for (const Json& book : table.at("books")) AddBook(book, table.at("draw_weights"));
    for (const Json& pack : table.at("packs")) _packs.push_back(ReadPack(pack));
    for (const Json& box : table.at("trade_boxes")) AddBox(box);
    if (_boxes.size() != TradeBoxCount) throw std::invalid_argument("there must be a small, a medium and a large box");
  }

  // From the books that are open at the player's level.
  CardPackT Draw(const Call& call, CardPackType type) const { return Draw(call, LoadPlayer(call), type); }

  // Those whose cards are not drawn yet.
  void DrawPacks(const Call& call, Goods& goods) const {
    const PlayerT player = LoadPlayer(call);
    for (ItemT& item : goods) {
      CardPackT* pack = item.data.AsCardPack();
      // A pack that already has cards is kept, so a second pass over the same goods changes
      // nothing. Packs are drawn apart, so two in one list may share a card.
      if (pack && pack->cards.empty()) *pack = Draw(call, player, pack->pack_type);
    }
  }

  // The same, with a random source seeded from the caller and `seed`.
  void DrawPacksAlike(const Call& call, std::string_view seed, Goods& goods) const {
    // The player's id is hashed along with the seed, so the same seed text starts another sequence
    // for another player. The cards follow from this source, the table's weights and the books
    // open at the player's level.
    std::mt19937 random(static_cast<std::mt19937::result_type>(
        std::hash<std::string>()(fmt::format("{} {}", call.session.playerId, seed))));
    // Only the random source is replaced, so Draw runs unchanged and the caller's own source does
    // not move on. It is held by reference, so this call must not outlive the function.
    const Call drawing{.request = call.request,
                       .subpath = call.subpath,
                       .database = call.database,
                       .random = random,
                       .switches = call.switches,
                       .now = call.now,
                       .session = call.session};
    DrawPacks(drawing, goods);
  }

  CardPackT Draw(const Call& call, const PlayerT& player, CardPackType type) const {
    const auto found = std::ranges::find(_packs, type, &CardPackT::pack_type);
    if (found == _packs.end()) throw Refusal::Invalid("There is no such card pack");
    const Holdings holdings = HoldingsOf(player);
    // Runs parallel to _entries, so a drawn index names its card. Cards of closed books keep their
    // place with weight 0.
    std::vector<double> weights;
    for (const Entry& entry : _entries) weights.push_back(IsOpen(entry.book, player) ? entry.weight : 0);

    CardPackT pack = *found;
    // Each card drawn drops to weight 0, so there must be at least as many drawable cards as the
    // pack takes, or the last draws would have no weight left to choose by. One open book has nine
    // cards, so a pack of ten needs a second one.
    if (std::ranges::count_if(weights, [](double weight) { return weight > 0; }) < pack.amount) {
      throw Refusal::Invalid("Too few books are open");
    }
    for (int drawn = 0; drawn < pack.amount; ++drawn) {
      // The distribution fixes its probabilities when it is built, so it is built anew for each
      // card. With weights 3, 1 and 1 the first card has a chance of 3 in 5; once it is drawn, the
      // other two have 1 in 2 each.
      const std::size_t index = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(call.random);
      // No card comes twice in one pack.
      weights[index] = 0;
      CardT card = _entries[index].card;
      // New means that the loaded player holds no copy. The draw does not add the card to the
      // player.
      card.is_new = !holdings.contains(card.card_id);
      pack.cards.push_back(Boxed(card));
    }
    return pack;
  }

  // Every book with every card, counted from the player's own holdings as the last sync left them.
  CardBookShelfResponseT Shelf(const Call& call) const {
    const PlayerT player = LoadPlayer(call);
    const Holdings holdings = HoldingsOf(player);
    CardBookShelfResponseT shelf;
    for (const Book& book : _books) {
      BookT& entry = *shelf.books.emplace_back(Boxed(BookT{}));
      entry.book_id = static_cast<std::int16_t>(book.id);
      entry.min_level = book.fromLevel;
      // A book above the player's level is listed too, with its cards and counts, only not
      // unlocked.
      entry.un_locked = IsOpen(book, player);
      entry.items = BoxedAll(book.goods);
      entry.item_chest_skin = book.chestSkin;
      for (const Entry& card : _entries) {
        // Entries hold copies of their book, so the books are matched by id and not by address.
        if (card.book.id != book.id) continue;
        CardT& shown = *entry.cards.emplace_back(Boxed(card.card));
        const auto held = holdings.find(card.card.card_id);
        // The table's card carries count 1, as it is dealt in packs, so the shelf has to overwrite
        // it, with 0 for a card that is not held.
        shown.count = held == holdings.end() ? 0 : held->second->count;
        shown.is_new = held != holdings.end() && held->second->is_new;
        ++entry.total_card_count;
        if (shown.count > 0) ++entry.owned_card_count;
        if (shown.is_new) ++entry.new_card_count;
      }
    }
    return shelf;
  }

  CardTradeCornerResponseT TradeCorner(const Call& call) const {
    const PlayerT player = LoadPlayer(call);
    CardTradeCornerResponseT corner;
    corner.star_count = StarsOfDuplicates(player);
    for (const TradeBox& box : _boxes) corner.trade_box.push_back(Boxed(StateOf(call, player, box)));
    return corner;
  }

  // The player's duplicates and a choice of them that reaches the box's price, cheapest first.
  StartCardTradeWithBoxResponseT StartTrade(const Call& call, int boxIndex) const {
    // Nothing is stored or reserved here. The choice is a suggestion, and FinishTrade checks
    // whatever cards its request names.
    const PlayerT player = LoadPlayer(call);
    const TradeBox& box = ActiveBox(call, player, boxIndex);
    StartCardTradeWithBoxResponseT response;
    response.star = box.stars;
    std::vector<const Entry*> duplicates;
    const Holdings holdings = HoldingsOf(player);
    for (const Entry& entry : _entries) {
      const auto held = holdings.find(entry.card.card_id);
      if (held == holdings.end()) continue;
      CardT& card = *response.cards.emplace_back(Boxed(entry.card));
      card.count = held->second->count;
      card.is_new = held->second->is_new;
      // Cards held once are answered too, but only those with a copy to spare enter the choice.
      if (card.count > 1) duplicates.push_back(&entry);
    }
    // The stable sort keeps cards of equal stars in the order of _entries, so the same holdings
    // give the same choice.
    std::ranges::stable_sort(duplicates, {}, [](const Entry* entry) { return entry->card.star; });
    int chosen = 0;
    for (const Entry* entry : duplicates) {
      int copies = 0;
      // One copy of each card is kept. The loop stops at the copy that reaches the price, so the
      // choice may go over it: for a box of 10 stars, three spare copies of a 1-star card give 3,
      // and two of a 4-star card then give 7 and 11.
      const int spare = holdings.at(entry->card.card_id)->count - 1;
      while (copies < spare && chosen < box.stars) {
        ++copies;
        chosen += entry->card.star;
      }
      // Once the price is reached, the remaining cards get no copies and are left out. If all
      // spare copies together fall short, they are all chosen, and FinishTrade would refuse them
      // as worth too few stars.
      if (copies > 0)
        response.auto_selected_cards.push_back(Boxed(SelectedCardT{.amount = copies, .card_id = entry->card.card_id}));
    }
    return response;
  }

  // Takes the chosen duplicates, pays the box and starts its wait. The same trade asked for again while the box waits
  // is answered alike, with the same pack, and takes nothing more, as the game asks again when it did not hear the
  // first answer; its next sync tells the server which copies it holds.
  FinishCardTradeWithBoxResponseT FinishTrade(const Call& call, const FinishCardTradeWithBoxRequestT& request) const {
    PlayerT player = LoadPlayer(call);
    // Selections of the same card are added up before the check against the holdings: two
    // selections of 2 copies count as 4, which a card held four times, with 3 to spare, does not
    // allow. The map also sorts by card id, which the signature relies on.
    std::map<int, int> taken;
    // A card's copies are counted in 16 bits, so no more can be chosen, however often a forged request names it.
    constexpr int MostCopies = std::numeric_limits<std::int16_t>::max();
    for (const auto& selected : request.selected_cards) {
      if (!selected || selected->amount <= 0) throw Refusal::Invalid("A card is chosen without copies");
      // Comparing with what is left up to the limit avoids a sum that could overflow.
      if (selected->amount > MostCopies - taken[selected->card_id]) {
        throw Refusal::Invalid("More copies are chosen than a card can have");
      }
      taken[selected->card_id] += selected->amount;
    }
    // A wrong index is only passed over here, as ActiveBox refuses it below.
    if (request.trade_box >= 0 && request.trade_box < TradeBoxCount) {
      const TradeBox& waiting = _boxes[request.trade_box];
      const std::int64_t signature = SignatureOf(request.trade_box, taken);
      // Both tests are needed. The signature tells the same trade from another one, and the wait
      // limits the repeat to the time before the box opens again, when the same cards make a new
      // trade. Without this branch a repeat would be refused by ActiveBox.
      if (StateOf(call, player, waiting).state.type == TradeBoxState::WaitTimerTradeBox &&
          call.Tally(LastTradeTally(waiting)) == signature) {
        return Answer(call, player, waiting);
      }
    }
    const TradeBox& box = ActiveBox(call, player, request.trade_box);
    int stars = 0;
    for (const auto& [cardId, amount] : taken) {
      CardSlimT* held = nullptr;
      for (const auto& card : player.cards) {
        if (card && card->card_id == cardId) held = card.get();
      }
      const Entry* entry = Find(cardId);
      if (!entry || !held || amount > held->count - 1) throw Refusal::Invalid("Only duplicates can be traded");
      // The copies are taken from the loaded player while the checks still run. A refusal further
      // on leaves the stored player as it was, since the store comes after the last check.
      held->count = static_cast<std::int16_t>(held->count - amount);
      stars += amount * entry->card.star;
    }
    // Stars over the price are not given back: cards worth 11 stars pay for a box of 10 and are
    // all taken.
    if (stars < box.stars) throw Refusal::Invalid("The cards are worth too few stars");

    StorePlayer(call, player);
    call.SetTally(ReadyTally(box), (call.now + box.wait).count());
    call.SetTally(LastTradeTally(box), SignatureOf(request.trade_box, taken));
    // This has to come before Answer, whose seed holds the count. A first trade then draws with
    // count 1, and so does its repeat; counting afterwards would draw with 0 first and with 1 on
    // the repeat.
    call.CountUp(TradeCountTally(box));
    return Answer(call, player, box);
  }

 private:
  struct Book {
    int id = 0;
    int fromLevel = 0;
    Goods goods;
    std::string chestSkin;
  };
  // A card as it is dealt, with its draw weight. The book is a copy, since a reference into _books
  // would dangle when that vector grows.
  struct Entry {
    CardT card;
    Book book;
    double weight = 0;
  };
  struct TradeBox {
    TradeBoxType type = TradeBoxType::SMALL;
    int fromLevel = 0;
    int stars = 0;
    Milliseconds wait{0};
    Goods goods;
  };

  static bool IsOpen(const Book& book, const PlayerT& player) { return player.level >= book.fromLevel; }

  void AddBook(const Json& table, const Json& drawWeights) {
    Book& book = _books.emplace_back();
    book.id = table.at("id");
    // Card ids are computed from the book's id, so a gap or a double would shift them or make them
    // clash.
    if (book.id != static_cast<int>(_books.size())) throw std::invalid_argument("books are numbered from 1 in order");
    book.fromLevel = table.at("from_level");
    book.goods = ReadGoods(table.at("goods"));
    book.chestSkin = table.value("chest", "");
    const Json& stars = table.at("stars");
    if (stars.size() != CardsPerBook) throw std::invalid_argument("a book has nine cards");
    CardT card{.book_id = static_cast<std::int16_t>(book.id), .count = 1};
    // Each entry copies the book, so the book's fields have to be filled before this loop.
    for (const int star : stars) {
      if (star < 1 || star > 5) throw std::invalid_argument("a card has 1 to 5 stars");
      ++card.no;
      // Book 2 takes the ids 10 to 18, so the ranges of two books never overlap.
      card.card_id = static_cast<std::int16_t>((book.id - 1) * CardsPerBook + card.no);
      card.star = static_cast<std::int8_t>(star);
      // Category and draw weight both go by the stars less one: a 3-star card gets the category of
      // value 2 and the third weight. A list of weights too short for a card's stars throws.
      card.category = static_cast<CardCategory>(star - 1);
      _entries.push_back({card, book, drawWeights.at(star - 1)});
    }
  }

  void AddBox(const Json& table) {
    TradeBox& box = _boxes.emplace_back();
    box.type = ValueNamed(table.at("type"), EnumValuesTradeBoxType(), EnumNameTradeBoxType);
    // The type's value has to equal the box's place, so that the index in a request picks the box
    // of that type.
    if (static_cast<std::size_t>(box.type) != _boxes.size() - 1) throw std::invalid_argument("boxes go small to large");
    box.fromLevel = table.at("from_level");
    box.stars = ReadPositive(table, "stars");
    box.wait = std::chrono::minutes(ReadPositive(table, "wait_minutes"));
    box.goods = ReadGoods(table.at("goods"));
    if (box.goods.empty()) throw std::invalid_argument("a gift box holds something");
  }

  // Null for an id that no book has. The pointer stays valid because _entries does not change
  // after construction.
  const Entry* Find(int cardId) const {
    const auto found = std::ranges::find(_entries, cardId, [](const Entry& entry) { return entry.card.card_id; });
    return found == _entries.end() ? nullptr : &*found;
  }

  int StarsOfDuplicates(const PlayerT& player) const {
    int stars = 0;
    for (const auto& [cardId, held] : HoldingsOf(player)) {
      // One copy of each card does not count: a 3-star card held four times adds 9. Held cards
      // that the table does not know add nothing.
      if (const Entry* entry = Find(cardId)) stars += (held->count - 1) * entry->card.star;
    }
    return stars;
  }

  FinishCardTradeWithBoxResponseT Answer(const Call& call, const PlayerT& player, const TradeBox& box) const {
    FinishCardTradeWithBoxResponseT response;
    // A copy, because drawing fills the packs in place and the box is shared by all calls.
    Goods goods = box.goods;
    // Seeded by the box's count of trades, so that a trade asked for again, after its answer was lost, gets the very
    // pack that the first answer drew, and the pack does not hang on the moment of the trade.
    DrawPacksAlike(call, fmt::format("trade {} {}", EnumNameTradeBoxType(box.type), call.Tally(TradeCountTally(box))),
                   goods);
    response.won_items = BoxedAll(goods);
    response.updated_trade_box = Boxed(StateOf(call, player, box));
    response.star_count = StarsOfDuplicates(player);
    return response;
  }

  static std::string LastTradeTally(const TradeBox& box) {
    return fmt::format("trade box {} last trade", EnumNameTradeBoxType(box.type));
  }

  // Names a trade by its box and copies; never 0, which is the tally of no trade.
  static std::int64_t SignatureOf(int boxIndex, const std::map<int, int>& taken) {
    // The result depends on the order of mixing, but the map yields cards by rising id, so the
    // same choice sent in another order gives the same signature. The products may wrap around,
    // which is defined for unsigned numbers.
    std::uint64_t hash = 1469598103934665603ULL;
    const auto mix = [&hash](std::uint64_t value) {
      hash ^= value;
      hash *= 1099511628211ULL;
    };
    mix(static_cast<std::uint64_t>(boxIndex));
    for (const auto& [cardId, amount] : taken) {
      mix(static_cast<std::uint64_t>(cardId));
      mix(static_cast<std::uint64_t>(amount));
    }
    // Setting the lowest bit rules out 0, at the price that two hashes differing only there fall
    // together: 6 and 7 both give 7.
    return static_cast<std::int64_t>(hash | 1);
  }

  static std::string TradeCountTally(const TradeBox& box) {
    return fmt::format("trade box {} trades", EnumNameTradeBoxType(box.type));
  }

  // The box's type is part of the name, so each box waits on its own.
  static std::string ReadyTally(const TradeBox& box) {
    return fmt::format("trade box {} ready", EnumNameTradeBoxType(box.type));
  }

  static TradeBoxT StateOf(const Call& call, const PlayerT& player, const TradeBox& box) {
    TradeBoxT state{.box_type = box.type};
    const Milliseconds ready(call.Tally(ReadyTally(box)));
    // The state is worked out anew from level and time, so nothing has to run when a wait ends.
    // The level comes first: a box above it shows as locked even if a wait is stored. A box never
    // traded has a ready time of 0 and is active.
    if (player.level < box.fromLevel) {
      state.state.Set(LockedTradeBoxT{.min_leve_l = box.fromLevel});
    } else if (ready > call.now) {
      // Rounded up, so that a box with 200 milliseconds left tells 1 second and not 0 while it
      // still waits.
      const auto seconds = std::chrono::ceil<std::chrono::seconds>(ready - call.now).count();
      state.state.Set(WaitTimerTradeBoxT{.remaining_time_seconds = seconds, .star = box.stars});
    } else {
      state.state.Set(ActiveTradeBoxT{.star = box.stars});
    }
    return state;
  }

  // The one gate to a trade, used by StartTrade and FinishTrade alike. It refuses a bad index
  // before it touches _boxes, and a locked or waiting box after.
  const TradeBox& ActiveBox(const Call& call, const PlayerT& player, int index) const {
    if (index < 0 || index >= TradeBoxCount) throw Refusal::Invalid("There is no such gift box");
    const TradeBox& box = _boxes[index];
    if (StateOf(call, player, box).state.type != TradeBoxState::ActiveTradeBox) {
      throw Refusal::Invalid("The gift box cannot be traded for now");
    }
    return box;
  }

  std::vector<Book> _books;
  // Book by book in the table's order, and so by rising card id.
  std::vector<Entry> _entries;
  // Without cards: Draw fills a copy.
  std::vector<CardPackT> _packs;
  std::vector<TradeBox> _boxes;
};

std::vector<CardPackPackageT> ReadCardPacksOnSale(const Json& table) {
  std::vector<CardPackPackageT> packages;
  // A table that hides the packs gives an empty list, yet Draw still knows them.
  if (!table.at("shown_in_shop")) return packages;
  for (const Json& pack : table.at("packs")) {
    CardPackPackageT& package = packages.emplace_back();
    package.coin = pack.at("coins");
    package.card_pack = Boxed(ReadPack(pack));
  }
  return packages;
}

// Builds a collection of its own, apart from the one in AddCardPacks.
CardPackDrawer::CardPackDrawer(const Json& cardsTable) : _books(std::make_shared<CardBooks>(cardsTable)) {}

void CardPackDrawer::DrawPacks(const Call& call, Goods& goods) const { _books->DrawPacks(call, goods); }

void CardPackDrawer::DrawPacksAlike(const Call& call, std::string_view seed, Goods& goods) const {
  _books->DrawPacksAlike(call, seed, goods);
}

void AddCardPacks(const Setup& setup) {
  // Has to be filled before the routes are added, since each handler keeps its own copy of the
  // pointer.
  std::shared_ptr<const CardBooks> collection;
  setup.ReadTable("cards", [&](const Json& table) { collection = std::make_shared<CardBooks>(table); });
  setup.router.On<CardBookShelfRequestT>("/card-book-shelf",
                                         [collection](Call& call, const auto&) { return collection->Shelf(call); });
  // The game takes the coins and adds the cards; both come back with its next sync.
  setup.router.On<BuyCardPackRequestT>("/buy-card-pack", [collection](Call& call, const auto& request) {
    BuyCardPackResponseT response;
    response.card_pack = Boxed(collection->Draw(call, request.card_pack_type));
    return response;
  });
  setup.router.On<CardTradeCornerRequestT>(
      "/card-trade-corner", [collection](Call& call, const auto&) { return collection->TradeCorner(call); });
  setup.router.On<StartCardTradeWithBoxRequestT>(
      "/start-card-trade-with-box",
      [collection](Call& call, const auto& request) { return collection->StartTrade(call, request.trade_box); });
  // The game takes the same cards away from its copy and pays the box's goods.
  setup.router.On<FinishCardTradeWithBoxRequestT>(
      "/finish-card-trade-with-box",
      [collection](Call& call, const auto& request) { return collection->FinishTrade(call, request); });
}

}  // namespace Kelvo::Server
