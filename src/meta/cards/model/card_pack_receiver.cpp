#include "meta/cards/model/card_pack_receiver.h"

#include "app/player/player_model.h"
#include "foundation/log/kelvo_logger.h"
#include "meta/cards/model/card_collection_model.h"

namespace Kelvo::Lumora::Cards {

int CardPackReceiver::ReceiveCardPack(Shop::CardPackRewardModel& pack) {
  // The collection goes first: it decides which of the pack's cards are new.
  _collection->ApplyCardPackRewardModel(pack);
  _player->PlayerCard().AddCard(pack);
  for (const auto& book : _collection->UnclaimedCompletedBooks()) _player->PlayerCard().AddUnpaidBook(book->id);
  const int stars = pack.NewStarCount();
  KelvoLogger::Info("[PlayerModel] [ApplyRewards] - Add Star for card pack: {0}", stars);
  return stars;
}

}  // namespace Kelvo::Lumora::Cards
