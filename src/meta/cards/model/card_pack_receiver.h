#pragma once

#include "engine/runtime/inject.h"
#include "engine/runtime/object.h"
#include "kit/rewards/i_card_pack_receiver.h"

namespace Kelvo::Lumora::Player {
class PlayerModel;
}

namespace Kelvo::Lumora::Cards {

class CardCollectionModel;

// Puts a given pack's cards into the collection and the player's record, and owes the books that it completed from
// the commit that saves its cards.
class CardPackReceiver final : public Object, public Shop::ICardPackReceiver {
 public:
  int ReceiveCardPack(Shop::CardPackRewardModel& pack) override;

 private:
  Inject<Player::PlayerModel> _player{this};
  Inject<CardCollectionModel> _collection{this};
};

}  // namespace Kelvo::Lumora::Cards
