#pragma once

#include <string>
#include <tuple>

namespace Kelvo::Lumora::Wire {
struct CardT;
}

namespace Kelvo::Lumora::Cards {

// Numbered like the server's card categories.
enum class Rarity { Common, Uncommon, Rare, Epic, Legendary };

struct CardModel {
  static CardModel From(const Wire::CardT& card);

  // The copies that can be traded.
  int Extra() const { return amount - 1; }
  // The star value of one copy.
  int Star() const { return static_cast<int>(rarity) + 1; }
  bool IsEmpty() const { return amount == 0; }
  bool HasExtraStamps() const { return amount > 1; }
  bool operator<(const CardModel& other) const { return std::tie(rarity, id) < std::tie(other.rarity, other.id); }
  std::string ToString() const;

  // Unique across all books.
  int id = 0;
  int amount = 0;
  int book = 0;
  // Within its book.
  int number = 0;
  bool isNew = false;
  Rarity rarity = Rarity::Common;
  // A placeholder in a view.
  bool isDummy = false;
};

}  // namespace Kelvo::Lumora::Cards
