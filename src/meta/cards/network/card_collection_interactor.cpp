/*
 * Fills the collection from the server or the device and mirrors its later changes back into
 * _shelf, the reply in the server's own form. Card and book events alter _shelf in memory only;
 * UpdateFinished then writes it out once. Initialize has to run before the first change, or that
 * change misses the copy.
 */
#include "meta/cards/network/card_collection_interactor.h"

#include "app/player/player_model.h"
#include "kit/network/response_cache.h"
#include "meta/cards/model/card_collection_model.h"
#include "meta/cards/network/card_collection_commands.h"
#include "protocol/transport/web_call.h"

namespace Kelvo::Lumora::Cards {

void CardCollectionInteractor::Initialize() {
  _collection->CardUpdated.Subscribe(this, &CardCollectionInteractor::UpdateCard);
  _collection->BookUpdated.Subscribe(this, &CardCollectionInteractor::UpdateBook);
  _collection->UpdateFinished.Subscribe(this, &CardCollectionInteractor::SaveData);
}

Task<bool> CardCollectionInteractor::Execute(bool fromCache) {
  // Reading the copy needs no wait, so its result is wrapped in a task that has already ended.
  if (fromCache) return Completed(ReadFromCache());
  return FetchFromServer();
}

Task<bool> CardCollectionInteractor::FetchFromServer() {
  const auto reply = co_await _command->Send();
  // Nothing has been touched yet, so the old shelf stays in use.
  if (!reply) co_return false;
  _collection->InvalidateData();
  _shelf = reply.Value();
  // Saved before the books are built, so that the copy is already stored when BooksChanged reaches
  // its listeners.
  SaveData();
  HandleResponse(*_shelf);
  co_return true;
}

bool CardCollectionInteractor::ReadFromCache() {
  // Without a readable copy _shelf becomes null, and the update and save methods do nothing until
  // a fetch succeeds.
  _shelf = _provider->TryToGetData<Wire::CardBookShelfResponseT>();
  if (!_shelf) {
    _provider->ClearData();
    return false;
  }
  HandleResponse(*_shelf);
  return true;
}

void CardCollectionInteractor::HandleResponse(const Wire::CardBookShelfResponseT& shelf) {
  CardCollectionModel::Books books;
  for (const auto& book : shelf.books) {
    if (!book) continue;
    // The book is open from its min_level on: with min_level 5 it is locked while NextLevel()
    // gives 4 and open at 5.
    auto model = std::make_shared<CardBookModel>(CardBookModel::From(*book, _player->NextLevel()));
    for (const auto& card : book->cards) {
      if (card) model->cards.push_back(CardModel::From(*card));
    }
    books.push_back(std::move(model));
  }
  KelvoLogger::Info("Card collection BookModels {0}", books.size());
  _collection->SetBookModels(std::move(books));
}

void CardCollectionInteractor::UpdateCard(const CardModel& card) {
  if (!_shelf) return;
  for (const auto& book : _shelf->books) {
    if (!book || book->book_id != card.book) continue;
    for (const auto& kept : book->cards) {
      if (!kept || kept->card_id != card.id) continue;
      kept->count = static_cast<int16_t>(card.amount);
      kept->is_new = card.isNew;
      // Ends the search at the first match; a card that its book does not list changes nothing.
      return;
    }
    return;
  }
}

// Only the two counts change after a fetch; the book's other values stay as the server sent them.
void CardCollectionInteractor::UpdateBook(const CardBookModel& book) {
  if (!_shelf) return;
  for (const auto& kept : _shelf->books) {
    if (!kept || kept->book_id != book.id) continue;
    kept->owned_card_count = static_cast<int16_t>(book.collectedCardCount);
    kept->new_card_count = static_cast<int16_t>(book.notificationCount);
    return;
  }
}

void CardCollectionInteractor::SaveData() {
  if (_shelf) _provider->SaveData(*_shelf);
}

}  // namespace Kelvo::Lumora::Cards
