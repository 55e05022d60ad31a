/*
 * Keeps the books current between two fetches of the shelf. A pack, a trade or a book being marked
 * seen alters the cards in place and raises CardUpdated, with BookUpdated where the book's counts
 * may have moved; UpdateFinished comes last, so that a listener can save once for the whole batch.
 * Books that a pack completes are also held in a list of their own until it is reset.
 */
#include "meta/cards/model/card_collection_model.h"

#include "foundation/log/kelvo_logger.h"
#include "foundation/util/join_texts.h"
#include "kit/rewards/reward_unpack_helper.h"
#include "protocol/messages.h"

namespace Kelvo::Lumora::Cards {
namespace {

void Log(const CardModel& card, const CardBookModel& book, std::string_view message) {
  KelvoLogger::Info(
      "[CardCollectionModel] {0} Id: {1}, BookId: {2}, Amount {3}, IsNew {4}, BookCardCount {5}, BookNotif {6}",
      message, card.id, book.id, card.amount, BoolText(card.isNew), book.collectedCardCount, book.notificationCount);
}

// The pointer leads into the book's own vector, so changes through it are changes of the shelf; it
// holds only until that vector is altered.
CardModel* FindCard(CardBookModel& book, int cardId) {
  const auto found = std::ranges::find(book.cards, cardId, &CardModel::id);
  return found == book.cards.end() ? nullptr : &*found;
}

}  // namespace

std::string SetCompleteModel::ToString() const {
  return fmt::format("{{ Id: {0}, LastStampCount: {1}, TotalStampCount: {2}, Rewards: {3}}}", id, lastCardCount,
                     totalCardCount, JoinTexts(rewards, ","));
}

CardBookModel CardBookModel::From(const Wire::BookT& book, int playerLevel) {
  return {.id = book.book_id,
          .totalCardCount = book.total_card_count,
          .collectedCardCount = book.owned_card_count,
          .notificationCount = book.new_card_count,
          .minTownId = book.min_level,
          .currentPlayerLevel = playerLevel,
          .rewards = Shop::RewardUnpackHelper::UnpackReward(book.items),
          .chestSkin = book.item_chest_skin};
}

void CardCollectionModel::SetBookModels(Books books) {
  _books = std::move(books);
  _unlockedBookCount = static_cast<int>(std::ranges::count(_books, false, &CardBookModel::IsLocked));
  _completedBookCount = static_cast<int>(std::ranges::count_if(_books, &CardBookModel::IsCompleted));
  // Raised last, so that listeners find the new books together with their counts.
  BooksChanged.Raise();
}

std::shared_ptr<CardBookModel> CardCollectionModel::GetModelById(int bookId) const {
  const auto found = std::ranges::find(_books, bookId, &CardBookModel::id);
  return found == _books.end() ? nullptr : *found;
}

void CardCollectionModel::UpdatePlayerLevel(int level) {
  for (const auto& book : _books) book->currentPlayerLevel = level;
}

void CardCollectionModel::ApplyCardPackRewardModel(Shop::CardPackRewardModel& pack) {
  // Noted for every book before the first card is applied: a book of 9 with 8 collected that gets
  // its last card ends with lastCardCount 8 and collectedCardCount 9.
  for (const auto& book : _books) book->lastCardCount = book->collectedCardCount;
  for (auto& card : pack.cards) UpdateCard(card);
  UpdateFinished.Raise();
}

void CardCollectionModel::UpdateCard(CardModel& incoming) {
  const auto book = GetModelById(incoming.book);
  // While the shelf is empty, or for an unknown book or card, the pack's card keeps the flag it
  // came with.
  if (!book) return;
  Log(incoming, *book, "Card and Book will update");
  CardModel* card = FindCard(*book, incoming.id);
  if (!card) return;

  // Has to be read before the copies are added. A second copy of the same card in one pack finds
  // it owned already, so the book's count rises only once and the book cannot be listed as
  // completed twice.
  incoming.isNew = card->isNew = card->IsEmpty();
  card->amount += incoming.amount;
  if (card->isNew) {
    ++book->collectedCardCount;
    ++book->notificationCount;
    if (book->IsCompleted()) {
      KelvoLogger::Info("[CardCollectionModel] Book Is Completed Id: {0}", book->id);
      _unclaimedCompletedBooks.push_back(book);
    }
  }
  Log(incoming, *book, "Card and Book updated");
  BookUpdated.Raise(*book);
  CardUpdated.Raise(*card);
}

void CardCollectionModel::ReduceCardAmount(int cardId, int amount) {
  if (_books.empty()) return;
  for (const auto& book : _books) {
    if (CardModel* card = FindCard(*book, cardId)) {
      // Of 5 copies less 2, 3 stay; of 2 less 2, 1 stays. The card remains owned, so the book's
      // collected count needs no change.
      card->amount = std::max(1, card->amount - amount);
      CardUpdated.Raise(*card);
      break;
    }
  }
  UpdateFinished.Raise();
}

std::vector<int> CardCollectionModel::MarkBookSeen(int bookId) {
  const auto book = GetModelById(bookId);
  if (!book) return {};
  book->notificationCount = 0;
  BookUpdated.Raise(*book);

  std::vector<int> seen;
  for (auto& card : book->cards) {
    if (card.amount <= 0 || !card.isNew) continue;
    card.isNew = false;
    CardUpdated.Raise(card);
    seen.push_back(card.id);
  }
  UpdateFinished.Raise();
  return seen;
}

}  // namespace Kelvo::Lumora::Cards
