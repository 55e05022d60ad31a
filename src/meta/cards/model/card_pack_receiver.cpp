#include "meta/cards/model/card_pack_receiver.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/cards/model/card_collection_model.h"

namespace Kelvo::Lumora::Cards {
namespace {

bool Owns(const Player::PlayerCardData& cards, int cardId) {
  return std::ranges::any_of(cards.Cards(),
                             [cardId](const auto& card) { return card.cardId == cardId && card.amount > 0; });
}

}  // namespace

int CardPackReceiver::ReceiveCardPack(Shop::CardPackRewardModel& pack) {
  Player::PlayerCardData& owned = _player->PlayerCard();
  // Before the shelf has loaded, no book can tell that the pack completed it. Every book given its first copy of a
  // card is owed then: one that the shelf shows complete when it arrives is paid, the others wait for the pack that
  // completes them. A card the player already owns cannot complete its book, which may have been paid.
  if (_collection->BookModels().empty()) {
    for (const auto& card : pack.cards) {
      if (!Owns(owned, card.id)) owned.AddUnpaidBook(card.book);
    }
  }
  // The collection goes first: it decides which of the pack's cards are new.
  _collection->ApplyCardPackRewardModel(pack);
  owned.AddCard(pack);
  for (const auto& book : _collection->UnclaimedCompletedBooks()) owned.AddUnpaidBook(book->id);
  const int stars = pack.NewStarCount();
  KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Star for card pack: {0}", stars);
  return stars;
}

}  // namespace Kelvo::Lumora::Cards
