#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/log/kelvo_logger.h"
#include "kit/rewards/card_model.h"

namespace Kelvo::Engine {
class Terms;
}

namespace Kelvo::Lumora::Cards {

// The page's and the close-up's size, or the large one of an opened pack.
enum class CardSizeVariant { Default, Size1024 };

// The names that the collection's code shares: its art's label and the terms of the texts that code fills in.
namespace CardCollectionConstants {
inline constexpr char AssetLabel[] = "CardCollection";
inline constexpr char LockedTextKey[] = "CardCollection/locked";
inline constexpr char CompletedBooksTextKey[] = "CardCollection/books";
// The books' art: a closed book's cover in its group's set, the locked book's animation, the completed book's, and the
// close-up's card flight of one book.
inline constexpr char ClosedBooksSa[] = "BookCloseSA/";
inline constexpr char CloseBookPrefix[] = "book_close/";
inline constexpr char BookAnimKey[] = "BookAnimation/{0}";
inline constexpr char SetCompleteAnimKey[] = "SetCompleteAnim/{0}";
inline constexpr char StampFocusSkeletonKey[] = "stampAnimationSkeleton/{0}";
}  // namespace CardCollectionConstants

// How a card or a book is named and drawn.
struct CardCollectionUtils {
  // The term "CardNames/{id}", or "Card: {id}" where it is missing or empty.
  static std::string GetName(Terms& terms, int cardId);
  // The keys of the cards' names, in their order.
  static std::vector<std::string> NameTerms(std::span<const CardModel> cards);
  // The term "CardBookNames/{id}", or "Book {id}" where it is missing; an empty term stays empty.
  static std::string BookName(Terms& terms, int bookId);
  // "CardCollection/" and the rarity in lower case.
  static std::string GetLocalizedTypeTerm(Rarity rarity);
  // "card/{book}/{number}": the key under which a card's picture is kept.
  static std::string GetCardKey(const CardModel& card);
  // "card/default/{book}[stamps/{number}]", or "card/1024/..." for the large size: the picture in its book's set.
  static std::string GetCardImageKey(const CardModel& card, CardSizeVariant variant);

  // Books share their art fifteen to a group: books 1 to 15 are group 1 and places 1 to 15 in it, 16 is group 2 and
  // place 1.
  static constexpr int BooksInGroup = 15;
  static int BookGroup(int bookId);
  static int BookIndexInGroup(int bookId);
  // "BookCloseSA/{group}[book_close/{place}]": the closed book's cover in its group's set.
  static std::string GetBookCoverKey(int bookId);
  // The format, such as "BookAnimation/{0}", filled with the book's group.
  static std::string GetBookGroupKey(std::string_view format, int bookId);
  // "stampAnimationSkeleton/{id}": the close-up's flight of the book's cards.
  static std::string GetStampFocusKey(int bookId);
  // The set that a picture's key names before its brackets, downloaded as one; empty for a key without.
  static std::string_view PictureSetOf(std::string_view imageKey);
};

// The collection's log lines, each after "[Card Collection]: ".
struct CardUtil {
  static constexpr std::string_view LogTag = "[Card Collection]";
  static void Log(std::string_view message, LogLevel level = LogLevel::Info);
};

}  // namespace Kelvo::Lumora::Cards
