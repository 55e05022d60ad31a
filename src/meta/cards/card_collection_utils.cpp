/*
 * Builds the strings by which cards and books are found: terms for their names, and asset keys for
 * their pictures and animations. A picture's key has the form "set[picture]"; `PictureSetOf` takes
 * the set back out of it, and `CardCache` downloads by that set. The key builders and
 * `PictureSetOf` must therefore agree on the brackets.
 */
#include "meta/cards/card_collection_utils.h"

#include <fmt/format.h>

#include "engine/text/terms.h"

namespace Kelvo::Lumora::Cards {

namespace {

std::string NameTerm(int cardId) { return fmt::format("CardNames/{}", cardId); }

}  // namespace

std::string CardCollectionUtils::GetName(Terms& terms, int cardId) {
  // A missing term is turned into an empty one, so that a single test covers both cases.
  std::string name = terms.Find(NameTerm(cardId)).value_or("");
  return name.empty() ? fmt::format("Card: {}", cardId) : name;
}

std::vector<std::string> CardCollectionUtils::NameTerms(std::span<const CardModel> cards) {
  std::vector<std::string> terms;
  for (const CardModel& card : cards) terms.push_back(NameTerm(card.id));
  return terms;
}

std::string CardCollectionUtils::BookName(Terms& terms, int bookId) {
  return terms.Find(fmt::format("CardBookNames/{}", bookId)).value_or(fmt::format("Book {}", bookId));
}

std::string CardCollectionUtils::GetLocalizedTypeTerm(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common:
      return "CardCollection/common";
    case Rarity::Uncommon:
      return "CardCollection/uncommon";
    case Rarity::Rare:
      return "CardCollection/rare";
    case Rarity::Epic:
      return "CardCollection/epic";
    case Rarity::Legendary:
      return "CardCollection/legendary";
  }
  // Reached only by a value outside the enumerators, such as a number cast to `Rarity`; it is then
  // named as common.
  return "CardCollection/common";
}

std::string CardCollectionUtils::GetCardKey(const CardModel& card) {
  return fmt::format("card/{0}/{1}", card.book, card.number);
}

std::string CardCollectionUtils::GetCardImageKey(const CardModel& card, CardSizeVariant variant) {
  return variant == CardSizeVariant::Size1024 ? fmt::format("card/1024/{0}[stamps/{1}]", card.book, card.number)
                                              : fmt::format("card/default/{0}[stamps/{1}]", card.book, card.number);
}

std::string CardCollectionUtils::GetStampFocusKey(int bookId) {
  return fmt::format(fmt::runtime(CardCollectionConstants::StampFocusSkeletonKey), bookId);
}

// Integer division rounded up: book 15 gives 29 / 15 = 1, and book 16 gives 30 / 15 = 2. Ids count
// from 1.
int CardCollectionUtils::BookGroup(int bookId) { return (bookId + BooksInGroup - 1) / BooksInGroup; }

// Shifted to count from 0 for the remainder and back again, so book 15 gets place 15, not 0, and
// book 31 gets place 1.
int CardCollectionUtils::BookIndexInGroup(int bookId) { return ((bookId - 1) % BooksInGroup) + 1; }

std::string CardCollectionUtils::GetBookCoverKey(int bookId) {
  return fmt::format("{0}{1}[{2}{3}]", CardCollectionConstants::ClosedBooksSa, BookGroup(bookId),
                     CardCollectionConstants::CloseBookPrefix, BookIndexInGroup(bookId));
}

std::string CardCollectionUtils::GetBookGroupKey(std::string_view format, int bookId) {
  // The format is known only when the program runs, so `fmt::runtime` is needed to pass it without
  // the compile-time check.
  return fmt::format(fmt::runtime(format), BookGroup(bookId));
}

// The result points into `imageKey` and must not outlive it; a caller that keeps it copies it into
// a string.
std::string_view CardCollectionUtils::PictureSetOf(std::string_view imageKey) {
  const size_t open = imageKey.find('[');
  return open == std::string_view::npos ? std::string_view() : imageKey.substr(0, open);
}

void CardUtil::Log(std::string_view message, LogLevel level) {
  KelvoLogger::Log(fmt::format("{0}: {1}", LogTag, message), level);
}

}  // namespace Kelvo::Lumora::Cards
