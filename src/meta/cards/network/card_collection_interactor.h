#pragma once

#include <memory>

#include "engine/core.h"
#include "kit/network/response_data_provider.h"

namespace Kelvo::Lumora::Wire {
struct CardBookShelfResponseT;
}
namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Cards {

class BookshelfCommand;
class CardCollectionModel;
struct CardBookModel;
struct CardModel;

// The book shelf as the device last saw it, saved under "CardCollectionDataProviderKey".
class CardCollectionDataProvider final : public Network::ResponseDataProvider {
 public:
  CardCollectionDataProvider() : ResponseDataProvider("CardCollectionDataProviderKey") {}
};

// Fills the collection with the server's book shelf or with the device's copy of it, and keeps that copy in step with
// every change of the collection, so that a shelf rebuilt from it shows what the player last saw.
class CardCollectionInteractor final : public Object, public IInitializable {
 public:
  void Initialize() override;
  // Whether there is a shelf. A failed fetch leaves the collection and the copy as they were; an unreadable copy is
  // deleted.
  Task<bool> Execute(bool fromCache);

 private:
  Task<bool> FetchFromServer();
  bool ReadFromCache();
  void HandleResponse(const Wire::CardBookShelfResponseT& shelf);
  void UpdateCard(const CardModel& card);
  void UpdateBook(const CardBookModel& book);
  void SaveData();

  Inject<CardCollectionModel> _collection{this};
  Inject<Player::PlayerModel> _player{this};
  Inject<BookshelfCommand> _command{this};
  Inject<CardCollectionDataProvider> _provider{this};
  std::shared_ptr<Wire::CardBookShelfResponseT> _shelf;
};

}  // namespace Kelvo::Lumora::Cards
