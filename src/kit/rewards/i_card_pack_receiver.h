#pragma once

namespace Kelvo::Lumora::Shop {

struct CardPackRewardModel;

// Takes the cards of a card pack that the player has been given into the collection and the player's record.
class ICardPackReceiver {
 public:
  virtual ~ICardPackReceiver() = default;

  // Marks which of the pack's cards are new, and returns the stars that those pay.
  virtual int ReceiveCardPack(CardPackRewardModel& pack) = 0;
};

}  // namespace Kelvo::Lumora::Shop
