#pragma once

#include <memory>
#include <span>
#include <vector>

#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Shop::BookRewardUnpackHelper {

// What the reward presentation needs of each completed book; empty when there is nothing to present.
inline std::vector<Cards::SetCompleteModel> TryGetSetCompleteModelFromCardPack(
    std::span<const std::shared_ptr<Cards::CardBookModel>> books) {
  std::vector<Cards::SetCompleteModel> sets;
  for (const auto& book : books) sets.push_back({book->id, book->lastCardCount, book->totalCardCount, book->rewards});
  return sets;
}

}  // namespace Kelvo::Lumora::Shop::BookRewardUnpackHelper
