#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/runtime/event.h"
#include "engine/runtime/object.h"
#include "meta/cards/model/card_book_model.h"

namespace Kelvo::Lumora::Cards {

// The game's copy of the server's book shelf, kept up to date between two fetches. Empty until a shelf has arrived.
class CardCollectionModel final : public Object {
 public:
  using Books = std::vector<std::shared_ptr<CardBookModel>>;

  // In the server's order.
  const Books& BookModels() const { return _books; }
  void SetBookModels(Books books);
  void InvalidateData() { _books.clear(); }
  // Null for an unknown id.
  std::shared_ptr<CardBookModel> GetModelById(int bookId) const;
  // As counted when the shelf arrived.
  int UnlockedBookCount() const { return _unlockedBookCount; }
  int CompletedBookCount() const { return _completedBookCount; }

  void UpdatePlayerLevel(int level);
  // Also rewrites the new flags of the pack's own cards: new means not owned before.
  void ApplyCardPackRewardModel(Shop::CardPackRewardModel& pack);
  // Takes traded copies away, but never the last.
  void ReduceCardAmount(int cardId, int amount);
  // Returns the ids of the cards that were new.
  std::vector<int> MarkBookSeen(int bookId);

  // Completed by a pack, and not yet presented.
  const Books& UnclaimedCompletedBooks() const { return _unclaimedCompletedBooks; }
  void ResetUnclaimedBooks() { _unclaimedCompletedBooks.clear(); }

  Event<CardModel> CardUpdated;
  Event<CardBookModel> BookUpdated;
  Event<> UpdateFinished;
  // A new shelf has arrived, from the server or the device's copy.
  Event<> BooksChanged;

 private:
  void UpdateCard(CardModel& incoming);

  Books _books;
  Books _unclaimedCompletedBooks;
  int _unlockedBookCount = 0;
  int _completedBookCount = 0;
};

}  // namespace Kelvo::Lumora::Cards
