/*
 * Converts a card record from the server into a CardModel, and prints one for the log.
 */
#include "kit/rewards/card_model.h"

#include "engine/core.h"
#include "foundation/log/kelvo_logger.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Cards {

CardModel CardModel::From(const Wire::CardT& card) {
  // The cast of the category relies on Rarity having the same numbers, so 2 becomes Rare.
  // `isDummy` keeps its default of false.
  return {.id = card.card_id,
          .amount = card.count,
          .book = card.book_id,
          .number = card.no,
          .isNew = card.is_new,
          .rarity = static_cast<Rarity>(card.category)};
}

std::string CardModel::ToString() const {
  // Extra is worked out from the amount: 3 copies print an Extra of 2.
  return fmt::format("Id: {0}, Amount: {1}, Book: {2}, Number: {3}, IsNew: {4}, Rarity: {5}, Extra: {6}", id, amount,
                     book, number, BoolText(isNew), EnumName(rarity), Extra());
}

}  // namespace Kelvo::Lumora::Cards
