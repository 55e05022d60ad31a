#include "server/features/card_packs.h"

#include <nlohmann/json.hpp>

#include "protocol/messages.h"
#include "server/core/accounts.h"
#include "server/features/features.h"

namespace Kelvo::Server {
namespace {

using namespace Wire;

CardPackT ReadPack(const Json& entry) {
  CardPackT pack;
  pack.pack_type = ValueNamed(entry.at("type"), EnumValuesCardPackType(), EnumNameCardPackType);
  pack.amount = ReadPositive(entry, "cards");
  return pack;
}

// Every card of the collection, to draw packs from.
class Deck {
 public:
  explicit Deck(const Json& table) {
    for (const Json& book : table.at("books")) AddBook(book, table.at("draw_weights"));
    for (const Json& pack : table.at("packs")) _packs.push_back(ReadPack(pack));
  }

  // From the books that are open at the player's level.
  CardPackT Draw(const Call& call, CardPackType type) const {
    const auto found = std::ranges::find(_packs, type, &CardPackT::pack_type);
    if (found == _packs.end()) throw Refusal::Invalid("There is no such card pack");
    const PlayerT player = LoadPlayer(call);
    std::vector<double> weights;
    for (const Entry& entry : _entries) weights.push_back(entry.fromLevel <= player.level ? entry.weight : 0);

    CardPackT pack = *found;
    if (std::ranges::count_if(weights, [](double weight) { return weight > 0; }) < pack.amount) {
      throw Refusal::Invalid("Too few books are open");
    }
    for (int drawn = 0; drawn < pack.amount; ++drawn) {
      const std::size_t index = std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(call.random);
      // No card comes twice in one pack.
      weights[index] = 0;
      CardT card = _entries[index].card;
      card.is_new = std::ranges::count(player.cards, card.card_id, &CardSlimT::card_id) == 0;
      pack.cards.push_back(Boxed(card));
    }
    return pack;
  }

 private:
  struct Entry {
    CardT card;
    int fromLevel = 0;
    double weight = 0;
  };

  // Card 3 of book 2 has the id 203.
  static constexpr int IdsPerBook = 100;

  void AddBook(const Json& book, const Json& drawWeights) {
    CardT card{.book_id = book.at("id"), .count = 1};
    for (const int stars : book.at("stars")) {
      ++card.no;
      card.card_id = static_cast<std::int16_t>(card.book_id * IdsPerBook + card.no);
      card.star = static_cast<std::int8_t>(stars);
      card.category = static_cast<CardCategory>(stars - 1);
      _entries.push_back({card, book.at("from_level"), drawWeights.at(stars - 1)});
    }
  }

  std::vector<Entry> _entries;
  std::vector<CardPackT> _packs;
};

}  // namespace

std::vector<CardPackPackageT> ReadCardPacksOnSale(const Json& table) {
  std::vector<CardPackPackageT> packages;
  if (!table.at("shown_in_shop")) return packages;
  for (const Json& pack : table.at("packs")) {
    CardPackPackageT& package = packages.emplace_back();
    package.coin = pack.at("coins");
    package.card_pack = Boxed(ReadPack(pack));
  }
  return packages;
}

void AddCardPacks(const Setup& setup) {
  std::shared_ptr<const Deck> deck;
  setup.ReadTable("cards", [&](const Json& table) { deck = std::make_shared<Deck>(table); });
  // The game takes the coins and adds the cards; both come back with its next sync.
  setup.router.On<BuyCardPackRequestT>("/buy-card-pack", [deck](Call& call, const auto& request) {
    BuyCardPackResponseT response;
    response.card_pack = Boxed(deck->Draw(call, request.card_pack_type));
    return response;
  });
}

}  // namespace Kelvo::Server
