#pragma once

#include "server/core/goods.h"

namespace Kelvo::Server {

struct Call;
class CardBooks;

// The shop's lines for the packs of the table "cards"; none while that keeps them off sale.
std::vector<Wire::CardPackPackageT> ReadCardPacksOnSale(const Json& table);

// Draws the cards of the card packs among the goods that a feature pays, for the caller and from the books open at its
// level, as a bought pack is drawn. A feature builds one from the table "cards" and draws just before it answers.
class CardPackDrawer {
 public:
  explicit CardPackDrawer(const Json& cardsTable);

  void DrawPacks(const Call& call, Goods& goods) const;
  // The same, with a random source seeded from the caller and `seed`, so that a listing of an event's rewards draws
  // the same cards every time while the player's books stay the same.
  void DrawPacksAlike(const Call& call, std::string_view seed, Goods& goods) const;

 private:
  std::shared_ptr<const CardBooks> _books;
};

}  // namespace Kelvo::Server
