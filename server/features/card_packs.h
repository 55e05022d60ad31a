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

 private:
  std::shared_ptr<const CardBooks> _books;
};

}  // namespace Kelvo::Server
