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
  // The card's picture in the collection's sheets, in the size asked.
  static std::string GetCardImageKey(const CardModel& card, CardSizeVariant variant);
};

// The collection's log lines, each after "[Card Collection]: ".
struct CardUtil {
  static constexpr std::string_view LogTag = "[Card Collection]";
  static void Log(std::string_view message, LogLevel level = LogLevel::Info);
};

}  // namespace Kelvo::Lumora::Cards
